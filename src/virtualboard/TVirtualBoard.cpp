#include "virtualboard/TVirtualBoard.h"

#include "framework/Exception.h"
#include "framework/TwoHexDigits.h"
#include "image/TFileDataReader.h"
#include "protocol/QvProtocol.h"
#include "serve/BoardResponse.h"
#include "serve/PollUntil.h"
#include "serve/TBoardLog.h"
#include "serve/THttpServer.h"
#include "virtualboard/SiteAddress.h"
#include "virtualboard/TEepromFile.h"
#include "virtualboard/TPseudoTerminal.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

Text Hex4(unsigned value)
{
    return "0x" + TwoHexDigits(value >> 8) + TwoHexDigits(value & 0xFF);
}

} // namespace

TVirtualBoard::TVirtualBoard(
    TEeprom& eeprom, TEepromFile* file, TPseudoTerminal& line, TBoardLog* log)
    : FEeprom(eeprom)
    , FFile(file)
    , FLine(line)
    , FLog(log ? *log : FQuiet)
    , FProtocol(eeprom)
{
    FProtocol.OnProbe = [this] {
        ReportPages();
        Log("line: probe answered 23 " + TwoHexDigits(FEeprom.SizeByte()));
    };
    FProtocol.OnPage = [this](unsigned address) {
        KeepInFile(address);
        if (FPages++ == 0)
            FFirstPage = address;
        FLastPage = address;
    };
}

void TVirtualBoard::Log(const Text& text) const
{
    FLog.Add(text);
}

TFileDataReader TVirtualBoard::Reader() const
{
    return TFileDataReader(FEeprom.Memory(), FEeprom.Size());
}

Text TVirtualBoard::Answer(const Text& head)
{
    const TBoardAnswer answer = AnswerRequest(Reader(), head);
    Log(AnswerLogLine(answer));
    return answer.Response;
}

Text TVirtualBoard::IndexPath() const
{
    return ::IndexPath(Reader());
}

void TVirtualBoard::Run(int stopHandle, THttpServer* http)
{
    FHttp = http;
    std::vector<TPollEntry> fds;
    for (;;) {
        fds.clear();
        fds.push_back({ stopHandle, PollIn, 0 });
        fds.push_back({ FLine.Handle(), PollIn, 0 });
        fds.push_back({ FLine.WatchHandle(), PollIn, 0 });
        if (http)
            http->AddPollFds(fds);

        auto deadline = TClock::time_point::max();
        if (FLineBusy)
            deadline = FLastByte + QuietLine;
        if (http)
            deadline = std::min(deadline, http->NextDeadline());
        deadline = std::min(deadline, FLog.NextDeadline());
        if (!PollUntil(fds, deadline))
            continue;

        if (fds[0].revents & (PollIn | PollHup))
            break;
        const auto now = TClock::now();
        if (fds[1].revents & PollIn)
            ServiceLine(now);
        if (fds[2].revents & PollIn)
            FLine.ServiceWatch();
        if (FLineBusy && now - FLastByte >= QuietLine)
            LineWentQuiet();
        if (http)
            http->Service(std::span<const TPollEntry>(fds).subspan(3));
        FLog.Service(TClock::now());
    }
    if (FLineBusy)
        LineWentQuiet();
    if (FileLags())
        Log("eeprom: " + FFile->Name() + " lags behind the EEPROM: " + std::to_string(FPagesNotKept)
            + (FPagesNotKept == 1 ? " page is" : " pages are") + " only in memory, the first at "
            + Hex4(FFirstNotKept));
    FLog.Finish();
    FHttp = nullptr;
}

void TVirtualBoard::ServiceLine(TClock::time_point now)
{
    const Text received = FLine.Read();
    if (received.empty())
        return;
    FLastByte = now;
    FLineBusy = true;
    const Text answer = FProtocol.Receive(received.data(), received.size());
    if (!answer.empty())
        FLine.Write(answer);
}

void TVirtualBoard::LineWentQuiet()
{
    FLineBusy = false;
    if (FProtocol.MidCommand()) {
        FProtocol.DropPartialCommand();
        Log("line: dropped a page write cut short");
    }
    ReportPages();
}

void TVirtualBoard::KeepInFile(unsigned address)
{
    if (!FFile)
        return;
    if (FFileError == 0) {
        FFileError = FFile->Store(FEeprom, address, QvProtocol::PageSize);
        if (FFileError == 0)
            return;
        // The download goes on: a board that quit here would look unplugged
        // to the tool, and the EEPROM it serves is whole all the same.
        Log("eeprom: cannot write " + FFile->Name() + ": " + SystemErrorText(FFileError)
            + "; the EEPROM is kept in memory");
        FFirstNotKept = address;
    }
    ++FPagesNotKept;
}

void TVirtualBoard::ReportPages()
{
    if (FPages == 0)
        return;
    Log("line: " + std::to_string(FPages) + " pages stored, " + Hex4(FFirstPage) + ".."
        + Hex4(FLastPage));
    FPages = 0;
    // The line has gone quiet (or a new download begins) behind the last
    // page: the image is whole, or the download was cut short.
    if (!FHttp)
        return;
    if (const std::optional<Text> path = DownloadedSitePath(FEeprom))
        Log("http: site at " + FHttp->Url(*path) + (*path == "/" ? " (no index page)" : ""));
}
