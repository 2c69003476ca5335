// A random campaign of loads with a fixed seed, on two virtual boards that
// take turns on one port (an adapter without a serial number: one identity
// for both). Each sequence edits a small site (files grow, shrink, come and
// go, --web on and off) and loads it: fast loads (--since last
// --keep-layout) that may be stopped at a random page, loads --since an
// image the board held some time before, the other board put on the port,
// and whole loads by another writer, which this machine's records do not
// see. Each load checks the board's web side afterwards and, when it serves
// something else, writes the whole image and checks again, as send and the
// preview do. After every load the board's web side is read in full: a load
// that said it succeeded while the board serves other bytes is a fault.
// Prints the sequences, loads, stops, repairs and faults. Each page takes
// 26.08 ms, as on the real line.
#include "BenchBoard.h"

#include "framework/Exception.h"

#include "load/RememberedLoad.h"
#include "load/WebCheck.h"
#include "protocol/SendData.h"
#include "serial/TComm.h"
#include "support/RawHttp.h"
#include "support/ServedThroughTable.h"

#include <cstdio>
#include <random>

namespace {

constexpr int EepromSize = 16384;

// Pages paced as the real line's; stopped after StopAfter.
class TCampaignHost : public TLinePacedHost {
public:
    int StopAfter = -1;
    int Pages = 0;

    bool Terminated() const override { return StopAfter >= 0 && Pages >= StopAfter; }
    bool ReportsAfterStop() const override { return true; }
    void StepProgress() override { ++Pages; }

};

struct TBoard {
    explicit TBoard(const Text& name, TFixtureTree& tree)
        : Thread({ .Size = EepromSize,
            .EepromFile = tree.File(name + ".eeprom", Text(EepromSize, '\xFF')),
            .HttpPort = 0,
            .Quiet = true })
    {
    }
    TBoardThread Thread;
    Text Url() const { return "http://127.0.0.1:" + std::to_string(Thread.HttpPort()) + "/"; }
};

// Whether the board's web side serves each path of the site, and a path no
// file takes, as the image does.
bool Serves(const TBoard& board, const TSiteImage& site)
{
    const Text image = Bytes(*site.Image.Data);
    std::vector<Text> paths { "/no-such-file.htm" };
    for (const auto& file : site.Files)
        paths.push_back(file->WebName);
    for (const Text& path : paths) {
        const Text stored = ServedThroughTable(image, path);
        const Text got = Exchange(board.Thread.HttpPort(), "GET " + path + " HTTP/1.1\r\n\r\n");
        if (stored.empty() ? got.rfind("HTTP/1.1 404 ", 0) != 0 : got != stored)
            return false;
    }
    return true;
}

Text Words(size_t bytes, std::mt19937& random)
{
    static const char* words[] = { "board", "page", "style", "const", "return", "value", "site",
        "function", "color", "margin", "width", "let", "data", "item", "list", "if" };
    Text text;
    while (text.size() < bytes)
        text += Text(words[random() % 16]) + ((random() % 5) ? " " : "\r\n");
    return text.substr(0, bytes);
}

struct TCounts {
    int Sequences = 0;
    int Loads = 0;
    int Stops = 0;
    int Repairs = 0;
    int Failed = 0; // loads that said they failed
    int Faults = 0; // loads that said they succeeded, the board serving other bytes
};

class TCampaign {
public:
    explicit TCampaign(unsigned seed)
        : FRandom(seed)
        , FRecords(FTree.Path("boards"))
        , FBoards { std::make_unique<TBoard>("one", FTree), std::make_unique<TBoard>("two", FTree) }
    {
        for (const char* name : { "index.html", "app.js", "style.css", "notes.txt" })
            FTree.File(Text("site/") + name, Words(200 + FRandom() % 900, FRandom));
    }

    void Sequence()
    {
        ++FCounts.Sequences;
        const int steps = 1 + static_cast<int>(FRandom() % 4);
        for (int step = 0; step < steps; ++step) {
            Edit();
            switch (FRandom() % 10) {
            case 0:
                FOn = 1 - FOn; // the other board on the port
                break;
            case 1:
                try {
                    Foreign();
                } catch (const Exception&) {
                }
                break;
            default:
                break;
            }
            Load(FRandom() % 6 == 0);
        }
    }

    const TCounts& Counts() const { return FCounts; }

private:
    void Edit()
    {
        static const char* names[]
            = { "index.html", "app.js", "style.css", "notes.txt", "extra.htm", "404.html" };
        const size_t which = FRandom() % 6;
        const Text path = Text("site/") + names[which];
        switch (FRandom() % 4) {
        case 0:
            if (which > 0) // the index stays: a site of no files is no image
                FTree.Remove(path);
            break;
        default:
            FTree.File(path, Words(50 + FRandom() % 700, FRandom));
        }
        if (FRandom() % 8 == 0)
            FWeb = !FWeb;
    }

    TSiteImage Build()
    {
        TBuildOptions options;
        options.Web = FWeb;
        return BuildSite(FTree.Path("site"), nullptr, {}, options);
    }

    // Another machine, or the window before it forgot records, writes the
    // board whole with another site.
    void Foreign()
    {
        TMemoryStream other;
        const Text bytes = Bytes(*Build().Image.Data);
        other.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        other.Memory()[other.Size() - 1] ^= 0x20; // one byte of the last file differs
        TCampaignHost host;
        TComm port;
        TSendMode quick;
        quick.Quick = true;
        SendData(host, port, &other, Board().Thread.Device(), "", quick);
    }

    // A load that raises (an image too large for the board) says it failed.
    void Load(bool sinceOld)
    {
        ++FCounts.Loads;
        try {
            LoadOnce(sinceOld);
        } catch (const Exception& error) {
            ++FCounts.Failed;
            std::fprintf(stderr, "%s\n", error.Message().c_str());
        }
    }

    void LoadOnce(bool sinceOld)
    {
        const TSiteImage site = Build();
        TMemoryStream image = *site.Image.Data;
        const TMemoryStream packed = image;
        TLoadChoice choice;
        choice.KeepLayout = true;
        choice.VerifyUrl = Board().Url();
        if (sinceOld && FOld.Size() > 0) {
            choice.SinceFile = &FOld;
        } else {
            choice.SinceLast = true;
        }
        const TBoardIdentity identity { "usb:1a86:7523:socket-1", Board().Thread.Device(), "" };
        TRememberedLoad load(FRecords, identity, choice);
        FHost.Pages = 0;
        FHost.StopAfter = FRandom() % 4 == 0 ? static_cast<int>(FRandom() % 40) : -1;
        TComm port;
        const TSendOutcome outcome
            = SendData(FHost, port, &image, Board().Thread.Device(), "", load.Mode());
        load.Finish(outcome.Complete);
        bool succeeded = outcome.Complete;
        if (outcome.Stopped)
            ++FCounts.Stops;
        if (succeeded) {
            FHost.StopAfter = -1;
            TComm again;
            const TWebCheck check = CheckAndRepair(choice.VerifyUrl, LookFor(packed, site),
                WholeImageLoad(FRecords, identity, false, choice.VerifyUrl, packed, FHost, again,
                    Board().Thread.Device()));
            FCounts.Repairs += check.Repaired ? 1 : 0;
            succeeded = check.Passed();
        }
        if (!succeeded) {
            ++FCounts.Failed;
            if (!outcome.Stopped)
                std::fprintf(stderr, "failed: %s\n",
                    outcome.Complete ? "the check after the repair" : FHost.Errors.c_str());
        }
        else if (!Serves(Board(), site))
            ++FCounts.Faults;
        // Some loads later, --since names what this one wrote.
        if (succeeded && FRandom() % 3 == 0)
            FOld = packed;
    }

    TBoard& Board() { return *FBoards[static_cast<size_t>(FOn)]; }

    std::mt19937 FRandom;
    TFixtureTree FTree;
    TBoardRecords FRecords;
    std::unique_ptr<TBoard> FBoards[2];
    int FOn = 0;
    bool FWeb = false;
    TMemoryStream FOld;
    TCampaignHost FHost;
    TCounts FCounts;
};

} // namespace

int main()
{
    TCampaign campaign(20261230);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i)
        campaign.Sequence();
    const TCounts& c = campaign.Counts();
    std::printf("%d sequences, %d loads, %.1f s: %d stopped at a random page, %d repaired after "
                "the web check, %d said they failed (the stops among them), %d said they "
                "succeeded with the board serving other bytes\n",
        c.Sequences, c.Loads, SecondsSince(start), c.Stops, c.Repairs, c.Failed, c.Faults);
    std::printf("target: no load that says it succeeded with wrong bytes: %s\n",
        c.Faults == 0 ? "met" : "NOT MET");
    return c.Faults == 0 ? 0 : 1;
}
