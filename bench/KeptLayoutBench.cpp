// Pages written and time for one edit of a site already on a board, with
// the line paced as the real one (26.08 ms a page): the whole EEPROM, the
// packed image against the old one (--since OLD), and the kept layout
// against the board's record (--since last --keep-layout). A 30 KB --web
// site with one 2 KB script edited, on a 32 KiB board; then one byte of a
// file stored raw, of the same size, in a 60 KB site on a 64 KiB board.
#include "BenchBoard.h"

#include "load/BoardIdentity.h"
#include "load/RememberedLoad.h"
#include "protocol/SendData.h"
#include "serial/TComm.h"
#include "support/ServedThroughTable.h"

#include <cstdio>
#include <fstream>
#include <random>

namespace {

struct TFigures {
    int Pages = 0;
    double Seconds = 0;
    bool Served = false; // every path answered as the new site's image answers it
};

Text Words(size_t bytes, unsigned seed)
{
    static const char* words[] = { "board", "page", "style", "const", "return", "value", "site",
        "function", "color", "margin", "width", "let", "data", "item", "list", "if" };
    std::mt19937 random(seed);
    Text text;
    while (text.size() < bytes)
        text += Text(words[random() % 16]) + ((random() % 7) ? " " : ";\n");
    return text.substr(0, bytes);
}

Text Noise(size_t bytes, unsigned seed)
{
    std::mt19937 random(seed);
    Text text(bytes, '\0');
    for (char& c : text)
        c = static_cast<char>(random() & 0xFF);
    return "\x89PNG" + text.substr(4);
}

bool ServedAlike(const Text& eeprom, const TSiteImage& site)
{
    const Text image = Bytes(*site.Image.Data);
    bool alike = ServedThroughTable(eeprom, "/none") == ServedThroughTable(image, "/none");
    for (const auto& file : site.Files)
        alike = alike
            && ServedThroughTable(eeprom, file->WebName)
                == ServedThroughTable(image, file->WebName);
    return alike;
}

// One load into a board that starts with held in its EEPROM file.
TFigures Load(TFixtureTree& tree, const Text& name, const Text& held, const TSiteImage& site,
    TLoadChoice choice, bool remembered)
{
    const Text file = tree.File(name + ".eeprom", held);
    TBenchBoard board(static_cast<int>(held.size()), file);
    TBoardRecords records(tree.Path(name + "-boards"));
    const TBoardIdentity identity = BoardIdentityOf(board.Device());
    if (remembered) {
        TBoardRecord record;
        record.Id = identity.Id;
        record.Port = identity.Port;
        record.EepromSize = static_cast<int>(held.size());
        record.Complete = true;
        record.Known.assign(held.size() / 32, true);
        record.Bytes.assign(held.begin(), held.end());
        records.Save(record);
    }
    TRememberedLoad load(records, identity, std::move(choice));
    const TSendMode mode = load.Mode();
    TMemoryStream image = *site.Image.Data;
    TLinePacedHost host;
    TComm port;
    const auto start = std::chrono::steady_clock::now();
    const TSendOutcome outcome = SendData(host, port, &image, board.Device(), "", mode);
    TFigures figures { outcome.Planned, SecondsSince(start), false };
    load.Finish(outcome.Complete);
    figures.Served = outcome.Complete && ServedAlike(board.StoppedEeprom(), site);
    if (!host.Errors.empty())
        std::fprintf(stderr, "%s", host.Errors.c_str());
    return figures;
}

void Row(const char* what, const TFigures& f)
{
    std::printf("  %-34s %5d pages %7.2f s  served right: %s\n", what, f.Pages, f.Seconds,
        f.Served ? "yes" : "NO");
}

int EntryPages(const TSiteImage& site, const Text& webName)
{
    for (size_t i = 0; i < site.Files.size(); ++i)
        if (site.Files[i]->WebName == webName)
            return static_cast<int>((site.Image.Stored[i] + 31) / 32);
    return 0;
}

// A 30 KB --web site, one 2 KB script edited.
bool EditedScript(TFixtureTree& tree)
{
    tree.File("web/index.html",
        "<html><head><link rel=stylesheet href=style.css>" + Words(3000, 1) + "</html>");
    tree.File("web/style.css", Words(6000, 2));
    tree.File("web/app.js", Words(2048, 3));
    tree.File("web/lib.js", Words(9000, 4));
    tree.File("web/about.html", Words(2500, 5));
    tree.File("web/logo.png", Noise(9000, 6));
    tree.File("web/photo.jpg", Noise(6000, 7));
    tree.File("web/404.html", "<p>" + Words(300, 8) + "</p>");
    TBuildOptions web;
    web.Web = true;
    const TSiteImage before = BuildSite(tree.Path("web"), nullptr, {}, web);
    const Text held = Downloaded(Bytes(*before.Image.Data), 32768);

    Text script = Words(2048, 3);
    script.replace(700, 12, "let edited=1");
    tree.File("web/app.js", script);
    const TSiteImage after = BuildSite(tree.Path("web"), nullptr, {}, web);

    std::printf("30 KB --web site, one 2 KB script edited: image %lld bytes, the script's entry "
                "%d pages, EEPROM 32768 bytes\n",
        static_cast<long long>(after.Image.Data->Size()), EntryPages(after, "/app.js"));
    TLoadChoice whole;
    whole.Whole = true;
    const TFigures all = Load(tree, "whole", Text(32768, '\xFF'), after, whole, false);
    TLoadChoice since;
    since.SinceFile = before.Image.Data.get();
    const TFigures packed = Load(tree, "packed", held, after, since, false);
    TLoadChoice last;
    last.SinceLast = true;
    last.KeepLayout = true;
    const TFigures kept = Load(tree, "kept", held, after, last, true);
    Row("whole EEPROM (--whole)", all);
    Row("packed, --since OLD", packed);
    Row("kept, --since last --keep-layout", kept);
    const bool met = kept.Pages <= EntryPages(after, "/app.js") + 3 && kept.Seconds <= 1.5;
    std::printf("  target: at most %d pages and 1.5 s: %s\n", EntryPages(after, "/app.js") + 3,
        met ? "met" : "NOT MET");
    return met && all.Served && packed.Served && kept.Served;
}

// One byte of a raw file, same size, in a 60 KB site on a 64 KiB board.
bool ChangedByte(TFixtureTree& tree)
{
    for (int i = 0; i < 6; ++i)
        tree.File(
            "raw/img" + std::to_string(i) + ".png", Noise(9800, static_cast<unsigned>(20 + i)));
    tree.File("raw/index.html", Words(1500, 30));
    TBuildOptions web;
    web.Web = true;
    const TSiteImage before = BuildSite(tree.Path("raw"), nullptr, {}, web);
    const Text held = Downloaded(Bytes(*before.Image.Data), 65280);
    Text png = Noise(9800, 23);
    png[5000] = static_cast<char>(png[5000] ^ 0x01);
    tree.File("raw/img3.png", png);
    const TSiteImage after = BuildSite(tree.Path("raw"), nullptr, {}, web);

    std::printf(
        "60 KB site, one byte of a raw file changed: image %lld bytes, EEPROM 65280 bytes\n",
        static_cast<long long>(after.Image.Data->Size()));
    TLoadChoice last;
    last.SinceLast = true;
    last.KeepLayout = true;
    const TFigures kept = Load(tree, "raw-kept", held, after, last, true);
    Row("kept, --since last --keep-layout", kept);
    std::printf("  target: at most 2 pages: %s\n", kept.Pages <= 2 ? "met" : "NOT MET");
    return kept.Pages <= 2 && kept.Served;
}

} // namespace

int main()
{
    TFixtureTree tree;
    const bool script = EditedScript(tree);
    const bool byte = ChangedByte(tree);
    return script && byte ? 0 : 1;
}
