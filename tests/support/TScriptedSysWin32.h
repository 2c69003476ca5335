#pragma once

#include "serial/TSerialSysWin32.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// A COM port in memory behind the Win32 seam: it keeps the port's settings,
// takes writes onto Line, serves Incoming to reads, and fails the calls
// named in Failures with their error code. No device is opened.
class TScriptedSysWin32 : public TSerialSys {
public:
    TScriptedSysWin32()
    {
        // What another program left: 9600 7E1 with every kind of flow control.
        Settings.DCBlength = sizeof(DCB);
        Settings.BaudRate = 9600;
        Settings.ByteSize = 7;
        Settings.Parity = EVENPARITY;
        Settings.StopBits = TWOSTOPBITS;
        Settings.fOutxCtsFlow = Settings.fOutxDsrFlow = Settings.fOutX = Settings.fInX = TRUE;
        Settings.fDtrControl = DTR_CONTROL_HANDSHAKE;
        Settings.fRtsControl = RTS_CONTROL_HANDSHAKE;
        Timeouts = { 10, 20, 30, 40, 50 };
    }

    std::map<std::string, DWORD> Failures; // call name -> its error code
    DWORD Type = FILE_TYPE_CHAR;
    std::wstring OpenedPath;
    bool IsOpen = false;
    DCB Settings {};
    COMMTIMEOUTS Timeouts {};
    bool TakesSpeed = true; // false: the driver keeps its baud rate
    bool ReportsLinesOn = false; // reads DTR and RTS back as on, as Wine's does
    std::string Line; // what was written
    std::string Incoming; // what reads take
    DWORD Queued = 0; // bytes that never leave the output queue
    bool WritesStall = false; // WriteFile times out having written nothing
    std::vector<DWORD> Purges;

    HANDLE Open(const wchar_t* path) override
    {
        OpenedPath = path;
        if (Failed("Open"))
            return INVALID_HANDLE_VALUE;
        IsOpen = true;
        return Handle();
    }
    BOOL Close(HANDLE handle) override { return Check(handle) && (IsOpen = false, TRUE); }
    DWORD FileType(HANDLE) override { return Type; }
    BOOL GetState(HANDLE handle, DCB* settings) override
    {
        if (!Check(handle) || Failed("GetState"))
            return FALSE;
        *settings = Settings;
        if (ReportsLinesOn) {
            settings->fDtrControl = DTR_CONTROL_ENABLE;
            settings->fRtsControl = RTS_CONTROL_ENABLE;
        }
        return TRUE;
    }
    BOOL SetState(HANDLE handle, DCB* settings) override
    {
        if (!Check(handle) || Failed("SetState"))
            return FALSE;
        const DWORD speed = Settings.BaudRate;
        Settings = *settings;
        if (!TakesSpeed)
            Settings.BaudRate = speed;
        return TRUE;
    }
    BOOL GetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) override
    {
        return Check(handle) && !Failed("GetTimeouts") && (*timeouts = Timeouts, TRUE);
    }
    BOOL SetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) override
    {
        return Check(handle) && !Failed("SetTimeouts") && (Timeouts = *timeouts, TRUE);
    }
    BOOL Purge(HANDLE handle, DWORD flags) override
    {
        if (!Check(handle) || Failed("Purge"))
            return FALSE;
        Purges.push_back(flags);
        if (flags & PURGE_TXCLEAR)
            Queued = 0;
        return TRUE;
    }
    BOOL Status(HANDLE handle, DWORD* errors, COMSTAT* status) override
    {
        *errors = 0;
        *status = {};
        status->cbOutQue = Queued;
        return Check(handle);
    }
    BOOL Read(HANDLE handle, void* buffer, DWORD count, DWORD* read) override
    {
        if (!Check(handle) || Failed("Read"))
            return FALSE;
        *read = static_cast<DWORD>(std::min<size_t>(count, Incoming.size()));
        std::memcpy(buffer, Incoming.data(), *read);
        Incoming.erase(0, *read);
        return TRUE;
    }
    BOOL Write(HANDLE handle, const void* buffer, DWORD count, DWORD* written) override
    {
        if (!Check(handle) || Failed("Write"))
            return FALSE;
        *written = WritesStall ? 0 : count;
        Line.append(static_cast<const char*>(buffer), *written);
        return TRUE;
    }
    DWORD LastError() override { return FLastError; }

private:
    static HANDLE Handle() { return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x7e57)); }
    bool Check(HANDLE handle)
    {
        if (IsOpen && handle == Handle())
            return true;
        FLastError = ERROR_INVALID_HANDLE;
        return false;
    }
    bool Failed(const std::string& call)
    {
        const auto failure = Failures.find(call);
        if (failure == Failures.end())
            return false;
        FLastError = failure->second;
        return true;
    }
    DWORD FLastError = 0;
};
