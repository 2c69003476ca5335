#include "board/TEepromFile.h"

#include "framework/Exception.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TEepromFile::TEepromFile(const Text& fileName)
{
    FHandle = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    struct stat st { };
    if (FHandle < 0 || ::fstat(FHandle, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (FHandle >= 0)
            ::close(FHandle);
        throw EFOpenError(fileName);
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
        if (n <= 0)
            throw EReadError();
        done += static_cast<size_t>(n);
    }
    eeprom.Write(0, bytes.data(), static_cast<int>(bytes.size()));
}

void TEepromFile::Store(const TEeprom& eeprom, unsigned address, int count)
{
    const int64_t size = eeprom.Size();
    const int64_t start = static_cast<int64_t>(address) % size;
    const int64_t first = std::min<int64_t>(count, size - start);
    WriteAt(eeprom.Memory() + start, first, start);
    WriteAt(eeprom.Memory(), count - first, 0);
}

void TEepromFile::WriteAt(const uint8_t* bytes, int64_t count, int64_t offset)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(FHandle, bytes + done, static_cast<size_t>(count - done),
            static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw EWriteError();
        done += n;
    }
}
