#include "protocol/SendData.h"

#include "framework/Exception.h"
#include "framework/Sleep.h"
#include "framework/TMemoryStream.h"
#include "protocol/BoardProbe.h"
#include "protocol/DownloadTexts.h"
#include "protocol/PagePlan.h"
#include "protocol/QvProtocol.h"
#include "protocol/TDownloadHost.h"
#include "serial/TSerialPort.h"

#include <cstdint>
#include <cstring>

namespace {

using QvProtocol::PagePause;
using QvProtocol::PageSize;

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

// After a download that this call's own Open started, whatever its ending:
// the port closed and the image free to be rebuilt. A second "Send Data"
// that the open port turned away never gets here, so it cannot undo the
// download that holds the port.
void EndDownload(TDownloadHost& host, TSerialPort& port)
{
    port.Close();
    host.SetBuildEnabled(true);
}

// The same after a failure, which also puts the cursor and the bar back.
// Nothing here may replace the failure on its way out.
void EndFailedDownload(TDownloadHost& host, TSerialPort& port) noexcept
{
    port.Close();
    try {
        host.SetHourglass(false);
        host.SetProgressPosition(0);
        host.SetBuildEnabled(true);
    } catch (...) {
    }
}

// Returns the EEPROM size in bytes, or -1 when no board answered.
int Probe(TDownloadHost& host, TSerialPort& port)
{
    const TProbeReply reply = ProbeBoard(port, [&host](int ms) { host.Sleep(ms); });
    if (reply.Outcome == TProbeReply::TOutcome::WriteTimeout)
        throw EWriteTimeout();
    return reply.Outcome == TProbeReply::TOutcome::Found ? reply.Size : -1;
}

// Returns the number of pages written. The image is read on from the
// position, which is moved only past pages the plan leaves out.
int WritePages(
    TDownloadHost& host, TSerialPort& port, TMemoryStream& fileData, const TPagePlan& plan)
{
    uint8_t page[PageSize];
    int written = 0;
    fileData.SetPosition(0);
    size_t next = 0; // the page the stream's position is at
    for (const size_t k : WriteOrder(plan)) {
        // Asked before a page rather than after it: a stop before the first
        // page leaves the board's old site whole, and one during the last
        // page has nothing left to stop.
        if (host.Terminated())
            break;
        const unsigned address = static_cast<unsigned>(k) * PageSize;
        WriteByte(port, QvProtocol::PageWrite);
        WriteByte(port, static_cast<uint8_t>(address >> 8));
        WriteByte(port, static_cast<uint8_t>(address & 0xFF));
        std::memset(page, 0, sizeof page);
        if (k != next)
            fileData.SetPosition(address);
        fileData.Read(page, PageSize);
        next = k + 1;
        WriteAll(port, page, PageSize);
        ++written;
        host.Sleep(PagePause);
        host.StepProgress();
        host.ProcessMessages();
    }
    return written;
}

// The planned pages up to the last one that holds part of the image.
int ImagePages(const TPagePlan& plan, int64_t imageSize)
{
    int pages = 0;
    int counted = 0;
    for (size_t k = 0; k < plan.Write.size() && static_cast<int64_t>(k) * PageSize < imageSize; ++k)
        if (plan.Write[k])
            pages = ++counted;
    return pages;
}

Text CompleteText(const TSendMode& mode, const TPagePlan& plan)
{
    // Every page written, as the window writes them, says no more than it.
    if (mode.WholeEeprom() || (!mode.Quick && plan.Skipped == 0))
        return "Download complete";
    return "Download complete: " + std::to_string(plan.Written)
        + (plan.Written == 1 ? " page" : " pages") + " written, " + std::to_string(plan.Skipped)
        + " skipped";
}

TSendOutcome Download(
    TDownloadHost& host, TSerialPort& port, TMemoryStream& fileData, const TSendMode& mode)
{
    host.SetBuildEnabled(false);
    const int size = Probe(host, port);
    if (size < 0) {
        host.ShowError(NoBoardText(port.DeviceName()), NoBoardDetail(port.DeviceName()));
        return {};
    }
    host.ShowInformation("Found QV with " + std::to_string(size) + " byte EEPROM");
    host.EepromFound(size);
    if (fileData.Size() > size) {
        host.ShowError("Error: File data of " + std::to_string(fileData.Size())
                + " bytes does not fit a " + std::to_string(size) + " byte EEPROM",
            {});
        return {};
    }
    const TPagePlan plan
        = mode.Planner ? mode.Planner->Plan(fileData, size, host) : PlanPages(fileData, size, mode);

    TSendOutcome outcome;
    outcome.ImagePages = ImagePages(plan, fileData.Size());
    host.ImagePagesPlanned(outcome.ImagePages);
    host.SetHourglass(true);
    host.SetProgressPosition(0);
    host.SetProgressMax(plan.Written);
    outcome.Planned = plan.Written;
    outcome.Written = WritePages(host, port, fileData, plan);
    outcome.Complete = outcome.Written == plan.Written;
    outcome.Stopped = !outcome.Complete;
    host.SetProgressPosition(plan.Written);
    host.SetHourglass(false);
    if (outcome.Complete && (host.ReportsAfterStop() || !host.Terminated()))
        host.ShowInformation(CompleteText(mode, plan));
    host.SetProgressPosition(0);
    return outcome;
}

} // namespace

TSendOutcome SendData(TDownloadHost& host, TSerialPort& port, TMemoryStream* fileData,
    const Text& portName, const Text& saveAs, const TSendMode& mode)
{
    if (!fileData) {
        host.ShowError("Error: Must build file data", {});
        return {};
    }
    // SaveToFile leaves the position alone: a "Send Data" pressed during a
    // download gets here too, and the running download reads on from it.
    if (!saveAs.empty())
        fileData->SaveToFile(saveAs);
    port.SetDeviceName(portName);
    port.Open();
    // Pauses of 20 ms after every page: the kernel's default slack would add up.
    TightenTimerSlack();
    TSendOutcome outcome;
    try {
        outcome = Download(host, port, *fileData, mode);
    } catch (const EWriteTimeout&) {
        EndFailedDownload(host, port);
        host.ShowError("Error: Timeout writing to QV on " + port.DeviceName(), {});
        return {};
    } catch (...) {
        EndFailedDownload(host, port);
        throw;
    }
    EndDownload(host, port);
    return outcome;
}
