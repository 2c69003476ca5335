#include "serial/TSerialSysWin32.h"

#include "serial/TComm.h"

HANDLE TWin32SerialSys::Open(const wchar_t* path)
{
    // Share mode 0 is the exclusive use: a second open fails with error 5.
    return ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL TWin32SerialSys::Close(HANDLE handle)
{
    return ::CloseHandle(handle);
}

DWORD TWin32SerialSys::FileType(HANDLE handle)
{
    return ::GetFileType(handle);
}

BOOL TWin32SerialSys::GetState(HANDLE handle, DCB* settings)
{
    return ::GetCommState(handle, settings);
}

BOOL TWin32SerialSys::SetState(HANDLE handle, DCB* settings)
{
    return ::SetCommState(handle, settings);
}

BOOL TWin32SerialSys::GetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts)
{
    return ::GetCommTimeouts(handle, timeouts);
}

BOOL TWin32SerialSys::SetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts)
{
    return ::SetCommTimeouts(handle, timeouts);
}

BOOL TWin32SerialSys::Purge(HANDLE handle, DWORD flags)
{
    return ::PurgeComm(handle, flags);
}

BOOL TWin32SerialSys::Status(HANDLE handle, DWORD* errors, COMSTAT* status)
{
    return ::ClearCommError(handle, errors, status);
}

BOOL TWin32SerialSys::Read(HANDLE handle, void* buffer, DWORD count, DWORD* read)
{
    return ::ReadFile(handle, buffer, count, read, nullptr);
}

BOOL TWin32SerialSys::Write(HANDLE handle, const void* buffer, DWORD count, DWORD* written)
{
    return ::WriteFile(handle, buffer, count, written, nullptr);
}

DWORD TWin32SerialSys::LastError()
{
    return ::GetLastError();
}

TSerialSys& SystemSerialSys()
{
    // The real calls hold no state, so one instance serves every port.
    static TWin32SerialSys sys;
    return sys;
}
