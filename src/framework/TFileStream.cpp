#include "framework/TFileStream.h"

#include "framework/Exception.h"
#include "framework/FileReplacement.h"
#include "framework/Paths.h"
#include "framework/TemporaryCleanup.h"

#include <cerrno>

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
    FHandle = OpenFileToRead(FName, FSize);
    if (FHandle == NoFileHandle)
        throw EFOpenError(FName);
}

void TFileStream::OpenForWriting()
{
    const TPathKind kind = KindOfPath(FName);
    FReplacing = kind != TPathKind::None;
    // /dev/null or a pipe has no old content to keep, and no folder of its own
    // to write a new one in.
    if (kind == TPathKind::Other || kind == TPathKind::Folder) {
        FHandle = OpenFileToOverwrite(FName);
        if (FHandle == NoFileHandle)
            ThrowExplained(EFCreateError(FName),
                "Could not open " + ShownPath(FName) + ": " + SystemErrorText(errno) + ".");
        return;
    }
    OpenForReplacing();
}

void TFileStream::OpenForReplacing()
{
    if (!ReplacedFile(FName, FTarget))
        ThrowExplained(EFCreateError(FName),
            "Could not follow the links of " + ShownPath(FName) + ": " + SystemErrorText(errno)
                + ".");
    FHandle = CreateBeside(FTarget, FTemporary);
    if (FHandle != NoFileHandle)
        HoldTemporary(FTemporary);
    if (FHandle == NoFileHandle) {
        const int error = errno;
        FTemporary.clear();
        // A new file is written beside the old one first: a folder that takes
        // no new files cannot be saved into, even where the old file could be
        // overwritten.
        EFCreateError failure(FName);
        if (error == EACCES || error == EPERM || error == EROFS) {
            // "." would not tell which folder that is.
            const Text real = RealPath(FolderOf(FTarget));
            const Text folder = ShownPath(real.empty() ? FolderOf(FTarget) : real);
            failure.SetUnwritableFolder(folder);
            ThrowExplained(failure,
                folder + " is not writable: " + SystemErrorText(error) + "." + Unchanged());
        }
        ThrowExplained(failure,
            "Could not create a new file in " + ShownPath(FolderOf(FTarget)) + ": "
                + SystemErrorText(error) + "." + Unchanged());
    }
}

TFileStream::~TFileStream()
{
    if (FHandle != NoFileHandle)
        CloseFileHandle(FHandle);
    if (!FTemporary.empty()) {
        RemoveFile(FTemporary);
        ReleaseTemporary(FTemporary);
    }
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    auto* p = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const int64_t n = ReadFromFile(FHandle, p + done, count - done);
        if (n < 0)
            ThrowExplained(EReadError(),
                "Could not read " + ShownPath(FName) + ": " + SystemErrorText(errno) + ".");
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
            ShownPath(FName) + " ended " + std::to_string(count - done)
                + " bytes early: it became shorter while it was read.");
}

void TFileStream::WriteBuffer(const void* buffer, int64_t count)
{
    const auto* p = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const int64_t n = WriteToFile(FHandle, p + done, count - done);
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
    if (!FlushToDisk(FHandle))
        ThrowWriteError(errno);
    const bool closed = CloseFileHandle(FHandle);
    FHandle = NoFileHandle;
    if (!closed)
        ThrowWriteError(errno);
    if (!MoveFileOver(FTemporary, FTarget))
        ThrowExplained(EFCreateError(FName),
            "Could not put the new file in the place of " + ShownPath(FName) + ": "
                + SystemErrorText(errno) + "." + Unchanged());
    // Released only once renamed: a signal in between finds no file to remove.
    ReleaseTemporary(FTemporary);
    FTemporary.clear();
}

void TFileStream::ThrowWriteError(int errorCode) const
{
    ThrowExplained(EWriteError(),
        "Could not write " + ShownPath(FName) + ": " + SystemErrorText(errorCode) + "."
            + Unchanged());
}

Text TFileStream::Unchanged() const
{
    return FReplacing && !FTarget.empty() ? " The file that was there is unchanged." : "";
}
