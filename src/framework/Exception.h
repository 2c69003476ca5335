#pragma once

#include "framework/Paths.h"
#include "framework/Text.h"

#include <exception>
#include <string>
#include <system_error>

// The exception family that handlers let escape; the window shows them in the
// standard error box. Their texts are fixed: users and scripts know them.
class Exception : public std::exception {
public:
    explicit Exception(Text message)
        : FMessage(std::move(message))
    {
    }
    const Text& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

    // An explanation in plain words to show below the fixed message; empty when
    // the message says it all.
    const Text& Detail() const noexcept { return FDetail; }
    void SetDetail(Text detail) { FDetail = std::move(detail); }

private:
    Text FMessage;
    Text FDetail;
};

// A failure the system reported: the text followed by " (Error: n) ", n the
// system's error number, or -1 when no system call failed.
class EOSError : public Exception {
public:
    EOSError(const Text& text, int errorCode)
        : Exception(text + " (Error: " + std::to_string(errorCode) + ") ")
        , FErrorCode(errorCode)
    {
    }
    int ErrorCode() const noexcept { return FErrorCode; }

private:
    int FErrorCode;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

class EFOpenError : public EStreamError {
public:
    explicit EFOpenError(const Text& fileName)
        : EStreamError("Cannot open file " + ShownPath(fileName))
    {
    }
};

class EFCreateError : public EStreamError {
public:
    explicit EFCreateError(const Text& fileName)
        : EStreamError("Cannot create file " + ShownPath(fileName))
    {
    }
    // The whole folder, as shown, when it takes no new file from this user;
    // a front end then says what to do instead.
    const Text& UnwritableFolder() const noexcept { return FUnwritableFolder; }
    void SetUnwritableFolder(Text folder) { FUnwritableFolder = std::move(folder); }

private:
    Text FUnwritableFolder;
};

class EReadError : public EStreamError {
public:
    EReadError()
        : EStreamError("Stream read error")
    {
    }
};

class EWriteError : public EStreamError {
public:
    EWriteError()
        : EStreamError("Stream write error")
    {
    }
};

class EOutOfMemory : public Exception {
public:
    EOutOfMemory()
        : Exception("Out of memory while expanding memory stream")
    {
    }
};

// Raises error with an explanation below its fixed message (empty: none).
template <class TError> [[noreturn]] void ThrowExplained(TError error, Text detail)
{
    error.SetDetail(std::move(detail));
    throw error;
}

// The system's words for an error number ("No space left on device").
inline Text SystemErrorText(int errorCode)
{
    return std::generic_category().message(errorCode);
}
