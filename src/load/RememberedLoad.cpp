#include "load/RememberedLoad.h"

#include "framework/Exception.h"
#include "image/KeptLayout.h"
#include "protocol/QvProtocol.h"
#include "protocol/SendData.h"
#include "protocol/TDownloadHost.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

using QvProtocol::PageSize;

const Text NoRoomToSurviveAStop
    = "no room for a load that survives a stop: stopping midway leaves a mix";

Text Pages(int n)
{
    return std::to_string(n) + (n == 1 ? " page" : " pages");
}

} // namespace

TRememberedLoad::TRememberedLoad(TBoardRecords& records, TBoardIdentity board, TLoadChoice choice)
    : FRecords(records)
    , FBoard(std::move(board))
    , FChoice(std::move(choice))
{
    FRecord = FRecords.Find(FBoard.Id, &FRefused);
}

bool TRememberedLoad::RecordFits(int eepromSize) const
{
    return FRecord && FRecord->Complete && FRecord->EepromSize == eepromSize;
}

std::optional<TRememberedLoad::THeld> TRememberedLoad::Held(int eepromSize) const
{
    THeld held;
    const auto pages = static_cast<size_t>(eepromSize / PageSize);
    if (FChoice.SinceLast) {
        if (!RecordFits(eepromSize))
            return std::nullopt;
        held.Bytes.WriteBuffer(FRecord->Bytes.data(), eepromSize);
        held.Known = FRecord->Known;
        return held;
    }
    if (!FChoice.SinceFile)
        return std::nullopt;
    const TMemoryStream& file = *FChoice.SinceFile;
    if (file.Size() > eepromSize)
        throw Exception("Error: Old image of " + std::to_string(file.Size())
            + " bytes does not fit a " + std::to_string(eepromSize) + " byte EEPROM");
    held.Bytes = file;
    held.Bytes.SetSize(eepromSize);
    held.Known.assign(pages, false);
    const auto trusted = static_cast<size_t>((file.Size() + PageSize - 1) / PageSize + 1);
    std::fill_n(held.Known.begin(), std::min(trusted, pages), true);
    return held;
}

TRememberedLoad::TArranged TRememberedLoad::Arrange(TMemoryStream& image, int eepromSize) const
{
    TSendMode mode;
    mode.Quick = !FChoice.Whole;
    TArranged arranged;
    bool tableLast = false;
    const std::optional<THeld> held = Held(eepromSize);
    if (held) {
        if (FChoice.KeepLayout) {
            const THeldContent content {
                { held->Bytes.Memory(), static_cast<size_t>(held->Bytes.Size()) }, held->Known
            };
            TKeptLayout layout = KeepLayout(image, content, eepromSize);
            image = std::move(*layout.Image);
            arranged.PackedAgain = layout.PackedAgain;
            arranged.Mixes = layout.StopLeaves == TStopLeaves::AMix;
            tableLast = layout.StopLeaves == TStopLeaves::OldOrNew;
        }
        mode.Since = &held->Bytes;
        mode.SinceKnown = held->Known;
    }
    arranged.Plan = PlanPages(image, eepromSize, mode);
    arranged.Plan.TableLast = tableLast;
    return arranged;
}

Text TRememberedLoad::Assumption(const TMemoryStream& image) const
{
    if (!FChoice.SinceLast)
        return {};
    const Text writes = FChoice.Whole ? "writing every page" : "writing the image's pages";
    if (!FRecord)
        return FBoard.Shown() + ": no load from this machine remembered; " + writes;
    if (!FRecord->Complete)
        return FBoard.Shown() + ": the last load from this machine did not finish; " + writes;
    TMemoryStream laidOut = image;
    const int size = FRecord->EepromSize;
    const TArranged arranged = image.Size() > size ? TArranged {} : Arrange(laidOut, size);
    return FBoard.Shown() + ": last loaded " + LocalTimeText(FRecord->Time) + " from this machine, "
        + std::to_string(size / PageSize) + " pages, " + std::to_string(arranged.Plan.Written)
        + " differ"
        + (FBoard.Sure ? Text()
                       : " (a board swapped on this adapter would not be noticed: it has no "
                         "serial number)")
        + (arranged.Mixes ? "; " + NoRoomToSurviveAStop : Text());
}

TSendMode TRememberedLoad::Mode()
{
    TSendMode mode;
    mode.Quick = !FChoice.Whole;
    mode.SinceName = FChoice.SinceName;
    mode.Planner = this;
    return mode;
}

TBoardRecord TRememberedLoad::NewRecord(int eepromSize) const
{
    TBoardRecord record;
    record.Id = FBoard.Id;
    record.Port = FBoard.Port;
    record.Description = FBoard.Description;
    record.Time = static_cast<int64_t>(std::time(nullptr));
    record.EepromSize = eepromSize;
    record.Known.assign(static_cast<size_t>(eepromSize / PageSize), false);
    record.Bytes.assign(static_cast<size_t>(eepromSize), 0);
    return record;
}

TPagePlan TRememberedLoad::Plan(TMemoryStream& image, int eepromSize, TDownloadHost& host)
{
    if (FChoice.SinceLast && FRecord && FRecord->Complete && !RecordFits(eepromSize))
        host.ShowInformation(FBoard.Shown() + ": remembered a "
            + std::to_string(FRecord->EepromSize) + " byte EEPROM, the board has "
            + std::to_string(eepromSize) + "; writing the image's pages");
    const TArranged arranged = Arrange(image, eepromSize);
    FPlan = arranged.Plan;
    // With --since last the first line has said so.
    if (arranged.Mixes && !(FChoice.SinceLast && RecordFits(eepromSize)))
        host.ShowInformation(NoRoomToSurviveAStop);
    if (arranged.PackedAgain)
        host.ShowInformation("layout packed again: " + Pages(FPlan.Written) + " to write");
    FEepromSize = eepromSize;
    FImage = image;
    // Until the load ends, the board holds neither this nor what the record
    // said: a load that is killed midway leaves this, which knows nothing.
    // Where it cannot be written, the record goes; where neither can be
    // done, no page is written, or the next load would trust the old one.
    // A load that remembers nothing makes no record, only removes one.
    try {
        if (FChoice.Remember)
            FRecords.Save(NewRecord(eepromSize));
        else
            FRecords.Forget(FBoard.Id);
    } catch (const Exception&) {
        try {
            FRecords.Forget(FBoard.Id);
        } catch (const Exception& error) {
            ThrowExplained(Exception("Error: No page written: this machine's record of "
                               + FBoard.Shown() + " cannot be forgotten"),
                error.Detail());
        }
    }
    // Only now: a load that wrote nothing leaves the record true, with
    // nothing more to say of it.
    FBegun = true;
    return FPlan;
}

TSendOutcome TRememberedLoad::Send(TDownloadHost& host, TSerialPort& port, TMemoryStream* image,
    const Text& portName, const Text& saveAs, const TSendMode* mode)
{
    TSendOutcome outcome;
    try {
        outcome = SendData(host, port, image, portName, saveAs, mode ? *mode : Mode());
    } catch (...) {
        FNote = Finish(false);
        throw;
    }
    FNote = Finish(outcome.Complete);
    return outcome;
}

Text TRememberedLoad::Finish(bool complete)
{
    if (!FBegun)
        return {};
    if (!complete || !FChoice.Remember)
        return ForgetAfter();
    TBoardRecord record = NewRecord(FEepromSize);
    record.ImageSize = FImage.Size();
    record.Complete = true;
    record.VerifyUrl = VerifyUrl();
    // What the board held before and this load left alone stays known: what
    // OLD says it holds, or else this machine's record.
    if (FChoice.SinceFile) {
        const std::optional<THeld> held = Held(FEepromSize);
        record.Known = held->Known;
        record.Bytes.assign(held->Bytes.Memory(), held->Bytes.Memory() + held->Bytes.Size());
    } else if (RecordFits(FEepromSize)) {
        record.Known = FRecord->Known;
        record.Bytes = FRecord->Bytes;
    }
    for (size_t k = 0; k < FPlan.Write.size(); ++k) {
        if (!FPlan.Write[k])
            continue;
        record.Known[k] = true;
        uint8_t* page = record.Bytes.data() + k * PageSize;
        std::memset(page, 0, PageSize);
        const auto at = static_cast<int64_t>(k) * PageSize;
        if (at < FImage.Size())
            std::memcpy(page, FImage.Memory() + at,
                static_cast<size_t>(std::min<int64_t>(PageSize, FImage.Size() - at)));
    }
    try {
        FRecords.Save(record);
    } catch (const Exception& error) {
        const Text forgot = ForgetAfter();
        return "cannot remember the board: " + error.Message()
            + (error.Detail().empty() ? Text() : " (" + error.Detail() + ")")
            + (forgot.empty() ? Text() : "\n" + forgot);
    }
    return {};
}

Text TRememberedLoad::ForgetAfter()
{
    try {
        FRecords.Forget(FBoard.Id);
        return {};
    } catch (const Exception& error) {
        return FBoard.Shown() + ": the record of the load that did not finish stays: "
            + error.Message() + " (" + error.Detail() + ")";
    }
}

Text TRememberedLoad::VerifyUrl() const
{
    return !FChoice.VerifyUrl.empty() || !FRecord ? FChoice.VerifyUrl : FRecord->VerifyUrl;
}
