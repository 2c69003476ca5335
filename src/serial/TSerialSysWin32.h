#pragma once

#include <windows.h>

// The system calls TComm makes on Windows, each as its Win32 namesake, so
// tests can show a line that never drains or a refused setting.
class TSerialSys {
public:
    virtual ~TSerialSys() = default;

    // CreateFileW for reading and writing, share mode 0, OPEN_EXISTING.
    virtual HANDLE Open(const wchar_t* path) = 0;
    virtual BOOL Close(HANDLE handle) = 0;
    virtual DWORD FileType(HANDLE handle) = 0;
    virtual BOOL GetState(HANDLE handle, DCB* settings) = 0;
    virtual BOOL SetState(HANDLE handle, DCB* settings) = 0;
    virtual BOOL GetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) = 0;
    virtual BOOL SetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) = 0;
    virtual BOOL Purge(HANDLE handle, DWORD flags) = 0;
    // ClearCommError: the line's errors are cleared, its queues counted.
    virtual BOOL Status(HANDLE handle, DWORD* errors, COMSTAT* status) = 0;
    virtual BOOL Read(HANDLE handle, void* buffer, DWORD count, DWORD* read) = 0;
    virtual BOOL Write(HANDLE handle, const void* buffer, DWORD count, DWORD* written) = 0;
    virtual DWORD LastError() = 0;
};

// The real calls. Tests derive from it to change a call or two.
class TWin32SerialSys : public TSerialSys {
public:
    HANDLE Open(const wchar_t* path) override;
    BOOL Close(HANDLE handle) override;
    DWORD FileType(HANDLE handle) override;
    BOOL GetState(HANDLE handle, DCB* settings) override;
    BOOL SetState(HANDLE handle, DCB* settings) override;
    BOOL GetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) override;
    BOOL SetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) override;
    BOOL Purge(HANDLE handle, DWORD flags) override;
    BOOL Status(HANDLE handle, DWORD* errors, COMSTAT* status) override;
    BOOL Read(HANDLE handle, void* buffer, DWORD count, DWORD* read) override;
    BOOL Write(HANDLE handle, const void* buffer, DWORD count, DWORD* written) override;
    DWORD LastError() override;
};
