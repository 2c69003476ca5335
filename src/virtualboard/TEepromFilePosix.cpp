#include "virtualboard/TEepromFile.h"

#include "framework/Exception.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TEepromFile::TEepromFile(const Text& fileName)
    : FName(fileName)
{
    FHandle = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (FHandle < 0)
        ThrowExplained(EFOpenError(fileName),
            "Could not open " + fileName + ": " + SystemErrorText(errno) + ".");
    struct stat st { };
    const bool stated = ::fstat(FHandle, &st) == 0;
    const int error = errno;
    if (!stated || !S_ISREG(st.st_mode)) {
        ::close(FHandle);
        ThrowExplained(EFOpenError(fileName),
            stated ? fileName + " is not a regular file, which an EEPROM is kept in."
                   : "Could not open " + fileName + ": " + SystemErrorText(error) + ".");
    }
    FSize = st.st_size;
}

TEepromFile::~TEepromFile()
{
    ::close(FHandle);
}

void TEepromFile::Load(TEeprom& eeprom)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<int64_t>(FSize, eeprom.Size())));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n
            = ::pread(FHandle, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowExplained(
                EReadError(), "Could not read " + FName + ": " + SystemErrorText(errno) + ".");
        if (n == 0)
            ThrowExplained(EReadError(), FName + " became shorter while it was read.");
        done += static_cast<size_t>(n);
    }
    eeprom.Write(0, bytes.data(), static_cast<int>(bytes.size()));
}

int TEepromFile::Store(const TEeprom& eeprom, unsigned address, int count)
{
    const int64_t size = eeprom.Size();
    const int64_t start = static_cast<int64_t>(address) % size;
    const int64_t first = std::min<int64_t>(count, size - start);
    const int error = WriteAt(eeprom.Memory() + start, first, start);
    return error != 0 ? error : WriteAt(eeprom.Memory(), count - first, 0);
}

void TEepromFile::StoreAll(const TEeprom& eeprom)
{
    const int error = Store(eeprom, 0, eeprom.Size());
    if (error != 0)
        ThrowExplained(
            EWriteError(), "Could not write " + FName + ": " + SystemErrorText(error) + ".");
}

int TEepromFile::WriteAt(const uint8_t* bytes, int64_t count, int64_t offset)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(FHandle, bytes + done, static_cast<size_t>(count - done),
            static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC; // a write that takes nothing and says nothing
        done += n;
    }
    return 0;
}
