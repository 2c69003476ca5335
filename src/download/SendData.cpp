#include "download/SendData.h"

#include "download/QvProtocol.h"
#include "download/TDownloadHost.h"
#include "download/TSerialPort.h"
#include "framework/Exception.h"
#include "framework/TMemoryStream.h"

#include <cstdint>
#include <cstring>
#include <exception>

namespace {

using QvProtocol::PageSize;
constexpr int ProbePause = 100; // ms the board needs to answer the probe
constexpr int PagePause = 20; // ms the board needs to program one page

// A write that did not complete within the port's time limit; reported in a
// box after the port is closed, not as a port failure.
class EWriteTimeout : public Exception {
public:
    EWriteTimeout()
        : Exception("write timeout")
    {
    }
};

void WriteAll(TSerialPort& port, const void* buffer, int count)
{
    if (port.Write(buffer, count) != count)
        throw EWriteTimeout();
}

void WriteByte(TSerialPort& port, uint8_t value)
{
    WriteAll(port, &value, 1);
}

// Owns the port from the moment this call opened it. Only a call whose own
// Open succeeded makes one, so a second "Send Data" that the open port turns
// away cannot close the port or undo the state of the download that holds it.
class TOpenPort {
public:
    TOpenPort(TDownloadHost& host, TSerialPort& port)
        : FHost(host)
        , FPort(port)
        , FUncaught(std::uncaught_exceptions())
    {
    }
    TOpenPort(const TOpenPort&) = delete;
    TOpenPort& operator=(const TOpenPort&) = delete;

    ~TOpenPort()
    {
        FPort.Close();
        // A failure on its way out must not be replaced by one of the window.
        try {
            if (std::uncaught_exceptions() > FUncaught) {
                FHost.SetHourglass(false);
                FHost.SetProgressPosition(0);
            }
            FHost.SetBuildEnabled(true);
        } catch (...) {
        }
    }

private:
    TDownloadHost& FHost;
    TSerialPort& FPort;
    int FUncaught;
};

// Returns the EEPROM size in bytes, or -1 when no board answered.
int Probe(TDownloadHost& host, TSerialPort& port)
{
    WriteByte(port, QvProtocol::Probe);
    host.Sleep(ProbePause);
    uint8_t reply = 0;
    if (port.Read(&reply, 1) != 1 || reply != QvProtocol::Present)
        return -1;
    return port.Read(&reply, 1) == 1 ? reply * 256 : 0;
}

// Returns the number of pages written.
int WritePages(TDownloadHost& host, TSerialPort& port, TMemoryStream& fileData, int pages)
{
    uint8_t page[PageSize];
    for (int k = 0; k < pages; ++k) {
        const unsigned address = static_cast<unsigned>(k) * PageSize;
        WriteByte(port, QvProtocol::PageWrite);
        WriteByte(port, static_cast<uint8_t>(address >> 8));
        WriteByte(port, static_cast<uint8_t>(address & 0xFF));
        std::memset(page, 0, sizeof page);
        fileData.Read(page, PageSize);
        WriteAll(port, page, PageSize);
        host.Sleep(PagePause);
        host.StepProgress();
        host.ProcessMessages();
        if (host.Terminated())
            return k + 1;
    }
    return pages;
}

bool Download(TDownloadHost& host, TSerialPort& port, TMemoryStream& fileData)
{
    host.SetBuildEnabled(false);
    const int size = Probe(host, port);
    if (size < 0) {
        host.ShowError("Error: Unable to find QV on " + port.DeviceName());
        return false;
    }
    host.ShowInformation("Found QV with " + std::to_string(size) + " byte EEPROM");
    if (fileData.Size() > size) {
        host.ShowError("Error: File data of " + std::to_string(fileData.Size())
            + " bytes does not fit a " + std::to_string(size) + " byte EEPROM");
        return false;
    }

    host.SetHourglass(true);
    host.SetProgressPosition(0);
    host.SetProgressMax(size / PageSize);
    fileData.SetPosition(0);
    const int pages = size / PageSize;
    const bool complete = WritePages(host, port, fileData, pages) == pages;
    host.SetProgressPosition(host.ProgressMax());
    host.SetHourglass(false);
    if (!host.Terminated())
        host.ShowInformation("Download complete");
    host.SetProgressPosition(0);
    return complete;
}

} // namespace

bool SendData(TDownloadHost& host, TSerialPort& port, TMemoryStream* fileData, const Text& portName,
    const Text& saveAs)
{
    if (!fileData) {
        host.ShowError("Error: Must build file data");
        return false;
    }
    // SaveToFile leaves the position alone: a "Send Data" pressed during a
    // download gets here too, and the running download reads on from it.
    if (!saveAs.empty())
        fileData->SaveToFile(saveAs);
    port.SetDeviceName(portName);
    port.Open();
    try {
        TOpenPort openPort(host, port);
        return Download(host, port, *fileData);
    } catch (const EWriteTimeout&) {
        host.ShowError("Error: Timeout writing to QV on " + port.DeviceName());
        return false;
    }
}
