#include "load/Station.h"

#include "framework/OutputField.h"
#include "framework/Sleep.h"
#include "framework/TMemoryStream.h"
#include "load/BoardIdentity.h"
#include "load/BoardRecords.h"
#include "load/RememberedLoad.h"
#include "load/StationLog.h"
#include "serial/PortErrorDetail.h"

#include <cstdio>
#include <list>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace {

using TClock = std::chrono::system_clock;

} // namespace

Text UtcTimeText()
{
    const auto now = std::chrono::floor<std::chrono::seconds>(TClock::now());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date { day };
    const std::chrono::hh_mm_ss time { now - day };
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
        unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
        int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

namespace {

// One plug-in of a port: the same device with another adapter, or another
// virtual board on a reused pseudo-terminal, is another.
Text PlugKey(const TSerialPortInfo& port)
{
    return port.Device + '\n' + port.ById + '\n' + port.Serial;
}

struct TLoad {
    std::jthread Thread;
    bool Done = false;
};

} // namespace

bool StationWatches(const TSerialPortInfo& port)
{
    return port.Usb() || port.VirtualBoard();
}

TStationTotals RunStation(const TMemoryStream& image, const TStationOptions& options,
    TStationObserver& observer, const std::function<bool()>& stopRequested, const TPortRoots& roots)
{
    std::mutex lock;
    TStationTotals totals;
    std::set<Text> handled; // plugged in and taken, until the port goes
    std::list<TLoad> loads;
    size_t next = 0;
    const auto full
        = [&] { return options.Count > 0 && totals.Loaded + totals.InProgress >= options.Count; };
    TBoardRecords defaultRecords;
    TBoardRecords& records = options.Records ? *options.Records : defaultRecords;
    int64_t awaiting = 0; // boards started that have no values yet
    const auto start = [&](const TSerialPortInfo& port, size_t board, TLoad& load) {
        TBoardValues values;
        bool waits = options.Boards != nullptr;
        const auto taken = [&] {
            {
                const std::lock_guard held(lock);
                awaiting -= std::exchange(waits, false) ? 1 : 0;
            }
            if (options.Log)
                options.Log->AddTaken({ port, {}, UtcTimeText(), values });
            observer.ValuesTaken(board, values);
        };
        // Loaded as send loads it: the board's record forgotten before the
        // first page, and after a complete load what the board holds.
        TLoadChoice choice;
        choice.Whole = !options.Mode.Quick;
        TRememberedLoad remembered(records, BoardIdentityOf(port.Device, roots), choice);
        const TSendMode remembering = remembered.Mode();
        const auto plan
            = options.Boards ? options.Boards->PlanFor(port, remembering, values, taken) : nullptr;
        const TSendMode mode = WithPlan(remembering, plan.get());
        const TBoardResult result
            = SendToBoard(board, image, port.Device, mode, observer, stopRequested, roots);
        if (const Text note = remembered.Finish(result.Complete); !note.empty())
            observer.Message(board, note, true);
        std::unique_lock held(lock);
        --totals.InProgress;
        awaiting -= std::exchange(waits, false) ? 1 : 0;
        if (values.RunOut && !values.Taken()) {
            const TStationTotals now = totals;
            held.unlock();
            observer.NoneLeft(board, port, now);
        } else if (result.NoBoard) {
            const TStationTotals now = totals;
            held.unlock();
            observer.NoBoard(board, port, now);
        } else if (result.Written == 0 && result.EepromSize < 0
            && PortHeldElsewhere(result.ErrorNumber)) {
            const TStationTotals now = totals;
            held.unlock();
            observer.Taken(board, port, now, result.Detail);
        } else {
            ++(result.Complete ? totals.Loaded : totals.Failed);
            const TStationTotals now = totals;
            held.unlock();
            const TStationBoard ended { port, result, UtcTimeText(), values };
            if (options.Log)
                options.Log->Add(ended);
            observer.BoardEnded(board, ended, now);
        }
        held.lock();
        load.Done = true;
    };
    for (;;) {
        {
            const std::lock_guard held(lock);
            if (stopRequested() || (options.Count > 0 && totals.Loaded >= options.Count)
                || (options.Boards && options.Boards->Remaining() == 0))
                break;
            loads.remove_if([](const TLoad& load) { return load.Done; });
        }
        std::set<Text> present;
        for (const TSerialPortInfo& port : FindSerialPorts(roots, false)) {
            if (!StationWatches(port))
                continue;
            const Text key = PlugKey(port);
            present.insert(key);
            if (handled.count(key) != 0)
                continue;
            std::lock_guard held(lock);
            // Waits for its turn: a board that fails frees its place.
            if (full())
                continue;
            // As many boards at once as there are values left for them.
            if (options.Boards) {
                const auto left = options.Boards->Remaining();
                if (left && *left <= awaiting)
                    continue;
                ++awaiting;
            }
            handled.insert(key);
            ++totals.InProgress;
            const size_t board = next++;
            observer.BoardStarted(board, port);
            TLoad& load = loads.emplace_back();
            load.Thread = std::jthread(start, port, board, std::ref(load));
        }
        // A port that went away is forgotten: plugged in again, it is new.
        std::erase_if(handled, [&](const Text& key) { return present.count(key) == 0; });
        SleepMilliseconds(static_cast<int>(options.PollEvery.count()));
    }
    // Joined outside the lock, which the boards take as they end.
    std::list<TLoad> ending;
    {
        const std::lock_guard held(lock);
        ending.splice(ending.end(), loads);
    }
    ending.clear();
    return totals;
}

Text StationBoardJson(const TStationBoard& board, const Text& imageDigest)
{
    const TBoardResult& result = board.Result;
    const bool loaded = result.Complete;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", result.Seconds);
    return "\"time\": " + JsonString(board.Time) + ", \"port\": " + JsonString(result.Port)
        + ", \"serial\": " + JsonStringOrNull(board.Port.Serial)
        + ", \"vid\": " + JsonStringOrNull(board.Port.Vid)
        + ", \"pid\": " + JsonStringOrNull(board.Port.Pid) + ", \"eeprom_bytes\": "
        + (result.EepromSize < 0 ? Text("null") : std::to_string(result.EepromSize))
        + ", \"image_sha256\": " + JsonString(imageDigest) + ", \"pages\": "
        + std::to_string(result.Written) + ", \"of\": " + std::to_string(result.Planned)
        + ", \"seconds\": " + seconds + ", \"result\": "
        + JsonString(loaded      ? "loaded"
                : result.Stopped ? "stopped"
                                 : "failed")
        + ", \"error\": " + (loaded ? Text("null") : JsonErrorText(result.Outcome))
        + ", \"detail\": " + (loaded ? Text("null") : JsonStringOrNull(result.Detail))
        + ", \"errno\": "
        // -1 is the serial component's "no system error".
        + (loaded || result.ErrorNumber <= 0 ? Text("null") : std::to_string(result.ErrorNumber))
        + (board.Values.Given ? ", " + BoardValuesJson(board.Values) : Text());
}
