#include "framework/TFileStream.h"

#include "framework/Exception.h"
#include "framework/FileReplacement.h"
#include "framework/Paths.h"
#include "framework/TemporaryCleanup.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileStream::TFileStream(const Text& fileName, TFileMode mode)
    : FName(fileName)
{
    if (mode == TFileMode::OpenRead)
        OpenForReading();
    else
        OpenForWriting();
}

void TFileStream::OpenForReading()
{
    FHandle = ::open(
        FName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); // a FIFO must not block the open
    struct stat st { };
    // Only regular files have a size worth trusting; a FIFO or device would hang or lie.
    if (FHandle >= 0 && (::fstat(FHandle, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(FHandle);
        FHandle = -1;
    }
    if (FHandle < 0)
        throw EFOpenError(FName);
    FSize = st.st_size;
}

void TFileStream::OpenForWriting()
{
    struct stat st { };
    FReplacing = ::stat(FName.c_str(), &st) == 0;
    // /dev/null or a pipe has no old content to keep, and no folder of its own
    // to write a new one in.
    if (FReplacing && !S_ISREG(st.st_mode)) {
        FHandle = ::open(FName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (FHandle < 0)
            ThrowExplained(EFCreateError(FName),
                "Could not open " + FName + ": " + SystemErrorText(errno) + ".");
        return;
    }
    OpenForReplacing();
}

void TFileStream::OpenForReplacing()
{
    if (!ReplacedFile(FName, FTarget))
        ThrowExplained(EFCreateError(FName),
            "Could not follow the links of " + FName + ": " + SystemErrorText(errno) + ".");
    FHandle = CreateBeside(FTarget, FTemporary);
    if (FHandle >= 0)
        HoldTemporary(FTemporary);
    if (FHandle < 0) {
        const int error = errno;
        FTemporary.clear();
        // A new file is written beside the old one first: a folder that takes
        // no new files cannot be saved into, even where the old file could be
        // overwritten.
        ThrowExplained(EFCreateError(FName),
            "Could not create a new file in " + FolderOf(FTarget) + ": " + SystemErrorText(error)
                + "." + Unchanged());
    }
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0)
        ::close(FHandle);
    if (!FTemporary.empty()) {
        ::unlink(FTemporary.c_str());
        ReleaseTemporary(FTemporary);
    }
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    auto* p = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(FHandle, p + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowExplained(
                EReadError(), "Could not read " + FName + ": " + SystemErrorText(errno) + ".");
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void TFileStream::ReadBuffer(void* buffer, int64_t count)
{
    if (count <= 0)
        return;
    const int64_t done = Read(buffer, count);
    if (done != count)
        ThrowExplained(EReadError(),
            FName + " ended " + std::to_string(count - done)
                + " bytes early: it became shorter while it was read.");
}

void TFileStream::WriteBuffer(const void* buffer, int64_t count)
{
    const auto* p = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(FHandle, p + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ThrowWriteError(n < 0 ? errno : ENOSPC);
        done += n;
    }
}

void TFileStream::Commit()
{
    if (FTemporary.empty())
        return;
    // A delayed allocation may find the disk full only now; and after a
    // crash the renamed file must hold its bytes, not zeros.
    if (::fsync(FHandle) != 0)
        ThrowWriteError(errno);
    const int closed = ::close(FHandle);
    FHandle = -1;
    if (closed != 0)
        ThrowWriteError(errno);
    if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0)
        ThrowExplained(EFCreateError(FName),
            "Could not put the new file in the place of " + FName + ": " + SystemErrorText(errno)
                + "." + Unchanged());
    // Released only once renamed: a signal in between finds no file to remove.
    ReleaseTemporary(FTemporary);
    FTemporary.clear();
}

void TFileStream::ThrowWriteError(int errorCode) const
{
    ThrowExplained(EWriteError(),
        "Could not write " + FName + ": " + SystemErrorText(errorCode) + "." + Unchanged());
}

Text TFileStream::Unchanged() const
{
    return FReplacing && !FTarget.empty() ? " The file that was there is unchanged." : "";
}
