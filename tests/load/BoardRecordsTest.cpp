#include "load/BoardRecords.h"
#include "load/BoardIdentity.h"
#include "load/BoardRecordFile.h"

#include "framework/Environment.h"
#include "framework/Exception.h"
#include "framework/FileAccess.h"
#include "framework/Paths.h"
#include "support/Bytes.h"
#include "support/ErrorOf.h"
#include "support/TFakePortTree.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The adapter's serial number where it has one (sure), its ids and USB
// socket where not (not sure: a board swapped on it looks the same); a port
// with no USB device behind it by its device node, links resolved. Two
// adapters of one make without serial numbers share their by-id name, which
// udev gives the one plugged in last: each keeps the identity of its socket.
TEST(BoardIdentity, FromTheAdapterElseTheNode)
{
    TFakePortTree fake;
    fake.AddUsbPort("ttyUSB1", "1a86", "7523", "USB Serial");
    fake.AddUsbPort("ttyUSB2", "1a86", "7523", "USB Serial");
    const Text sameMake = "dev/serial/by-id/usb-1a86_USB_Serial-if00-port0";
    fake.Tree.Link("../../ttyUSB1", sameMake);
    const Text byId
        = fake.Tree.Path("dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    const Text link = fake.Tree.Link(fake.Node("ttyS0"), "qv");

    const struct {
        Text Port;
        Text Id;
        Text Shown;
        bool Sure;
    } cases[] = {
        { fake.Node("ttyUSB0"), "usb:0403:6001:A10K1234",
            fake.Node("ttyUSB0") + " (FT232R USB UART A10K1234)", true },
        { byId, "usb:0403:6001:A10K1234", byId + " (FT232R USB UART A10K1234)", true },
        { fake.Node("ttyUSB1"), "usb:1a86:7523:@1-5:1.0", fake.Node("ttyUSB1") + " (USB Serial)",
            false },
        { fake.Node("ttyUSB2"), "usb:1a86:7523:@1-6:1.0", fake.Node("ttyUSB2") + " (USB Serial)",
            false },
        { fake.Node("ttyACM0"), "usb:2341:0043:75735353",
            fake.Node("ttyACM0") + " (Arduino (www.arduino.cc) 75735353)", true },
        { fake.Node("ttyS0"), fake.Node("ttyS0"), fake.Node("ttyS0"), false },
        { link, fake.Node("ttyS0"), link, false },
        { "/tmp/qv-none", "/tmp/qv-none", "/tmp/qv-none", true },
    };
    const auto check = [&] {
        for (const auto& c : cases) {
            const TBoardIdentity identity = BoardIdentityOf(c.Port, fake.Roots());
            EXPECT_EQ(identity.Id, c.Id) << c.Port;
            EXPECT_EQ(identity.Shown(), c.Shown) << c.Port;
            EXPECT_EQ(identity.Sure, c.Sure) << c.Port;
        }
    };
    check();
    fake.Tree.Remove(sameMake);
    fake.Tree.Link("../../ttyUSB2", sameMake);
    check();
}

TBoardRecord Record(const Text& id, int64_t time, int size = 1024)
{
    TBoardRecord record;
    record.Id = id;
    record.Port = "/dev/ttyUSB0";
    record.Time = time;
    record.EepromSize = size;
    record.ImageSize = 100;
    record.Complete = true;
    record.Known.assign(static_cast<size_t>(size / 32), false);
    record.Bytes.assign(static_cast<size_t>(size), 0);
    for (size_t k = 2; k < 5; ++k) {
        record.Known[k] = true;
        for (size_t i = 0; i < 32; ++i)
            record.Bytes[k * 32 + i] = static_cast<uint8_t>(k * 7 + i);
    }
    return record;
}

void Write(const Text& fileName, const Text& bytes)
{
    std::ofstream(fileName, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(BoardRecords, KeepWhatWasSavedOneFileABoardBounded)
{
    TFixtureTree tree;
    TBoardRecords records(tree.Path("state/tavo/boards"));
    EXPECT_FALSE(records.Find("usb:0403:6001:A1"));

    const TBoardRecord saved = Record("usb:0403:6001:A1", 1000);
    records.Save(saved);
    const auto found = records.Find("usb:0403:6001:A1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Known, saved.Known);
    EXPECT_EQ(found->Bytes, saved.Bytes);
    EXPECT_EQ(found->Time, 1000);
    EXPECT_EQ(found->KnownPages(), 3);
    EXPECT_FALSE(records.Find("usb:0403:6001:A2"));

    for (int i = 0; i < static_cast<int>(MaxBoardRecords) + 1; ++i)
        records.Save(Record("board " + std::to_string(i), 2000 + i));
    const auto listed = records.List();
    ASSERT_EQ(listed.size(), MaxBoardRecords);
    EXPECT_EQ(listed.front().Id, "board " + std::to_string(MaxBoardRecords));
    EXPECT_FALSE(records.Find("usb:0403:6001:A1")); // the oldest went first

    EXPECT_TRUE(records.Forget("board 5"));
    EXPECT_FALSE(records.Forget("board 5"));
    EXPECT_EQ(records.ForgetAll(), static_cast<int>(MaxBoardRecords) - 1);
    EXPECT_TRUE(records.List().empty());
}

// The user folders this test's main made, each without its leading '/'.
std::optional<Text> MadeRelative(const char* name)
{
    std::optional<Text> value = ProcessVariable(name);
    if (value)
        value->erase(0, value->find_first_not_of('/'));
    return value;
}

// A state folder named by a relative path would put the records wherever
// tavo was started: none is used, and a save says why.
TEST(BoardRecords, NoFolderFromARelativeHomeOrStateHome)
{
    EXPECT_EQ(DefaultBoardRecordsFolder(MadeRelative), "");
    TBoardRecords records(DefaultBoardRecordsFolder(MadeRelative));
    EXPECT_EQ(ErrorOf<Exception>([&] { records.Save(Record("b", 1)); }).Message(),
        "Error: No folder to remember boards in (HOME is not set to a full path)");
    // A relative state folder alone gives way to the one below the home.
    const Text home = ProcessVariable("HOME").value_or("");
    const TEnvironment homeKept = [&](const char* name) {
        return Text(name) == "HOME" ? std::optional<Text>(home) : MadeRelative(name);
    };
    EXPECT_EQ(DefaultBoardRecordsFolder(homeKept), home + "/.local/state/tavo/boards");
}

// A file that is damaged, not a record, or filed under the name of another
// board is refused with its name and the cause, and taken for none.
TEST(BoardRecords, RefuseDamagedAndForeignFiles)
{
    TFixtureTree tree;
    TBoardRecords records(tree.Path("boards"));
    const Text id = "usb:0403:6001:A1";
    const Text good = RecordFileText(Record(id, 1000));
    Text flipped = good;
    flipped[flipped.size() - 3] ^= 0x20;
    Text otherBoard = RecordFileText(Record("usb:0403:6001:B2", 1000));

    const struct {
        const char* Name;
        Text Bytes;
        Text Cause;
    } cases[] = {
        { "cut", good.substr(0, good.size() - 10),
            "it is damaged: its data does not match its pages" },
        { "flipped", flipped, "it is damaged: its checksum does not match" },
        { "foreign", "<html>not ours</html>", "it is no board record of tavo" },
        { "empty", "", "it is no board record of tavo" },
        { "another board's", otherBoard, "it is the record of another board, usb:0403:6001:B2" },
    };
    for (const auto& c : cases) {
        records.Save(Record(id, 1000));
        Write(records.FileOf(id), c.Bytes);
        Text refused;
        EXPECT_FALSE(records.Find(id, &refused)) << c.Name;
        EXPECT_EQ(refused, "ignored the board record " + records.FileOf(id) + ": " + c.Cause)
            << c.Name;
    }
}

// Records say what a board holds, so only this user may change them: a
// folder of another user's, one that others may change, a link to a folder,
// or one below a folder another user may change is refused whole, with its
// name, and nothing is written there.
TEST(BoardRecords, RefuseAFolderThatIsNotThisUsersAlone)
{
    TFixtureTree tree;
    const Text mine = tree.Dir("mine");
    // Folders above the records: one anyone may change, one of another user's.
    const Text wide = tree.Dir("wide");
    ::chmod(wide.c_str(), 0777);
    const Text theirsAbove = tree.Dir("theirs-above");
    const bool gaveAway = ::chown(theirsAbove.c_str(), 65534, 65534) == 0;
    const struct {
        const char* Name;
        std::function<Text()> Make;
        Text Cause;
    } cases[] = {
        { "open to others",
            [&] {
                const Text folder = tree.Dir("open");
                ::chmod(folder.c_str(), 0777);
                return folder;
            },
            "others may change it" },
        { "a link", [&] { return tree.Link(mine, "link"); }, "it is a symbolic link" },
        { "another user's",
            [&] {
                const Text folder = tree.Dir("theirs");
                return ::chown(folder.c_str(), 65534, 65534) == 0 ? folder : Text();
            },
            "it belongs to another user" },
        { "below a folder anyone may change", [&] { return wide + "/state/boards"; },
            "anyone may change " + RealPath(wide) + ", which holds it" },
        { "below another user's folder",
            [&] { return gaveAway ? theirsAbove + "/boards" : Text(); },
            RealPath(theirsAbove) + ", which holds it, belongs to another user" },
    };
    for (const auto& c : cases) {
        const Text folder = c.Make();
        if (folder.empty())
            continue; // only root gives a folder away
        TBoardRecords records(folder);
        const Exception error = ErrorOf<Exception>([&] { records.Save(Record("b", 1)); });
        EXPECT_EQ(error.Message(), "Error: Cannot change the records of boards in " + folder)
            << c.Name;
        EXPECT_EQ(error.Detail(), "Cause: " + folder + ": " + c.Cause) << c.Name;
        Text refused;
        EXPECT_FALSE(records.Find("b", &refused));
        EXPECT_EQ(refused, "ignored the board records in " + folder + ": " + c.Cause) << c.Name;
        std::vector<Text> listRefused;
        EXPECT_TRUE(records.List(&listRefused).empty());
        EXPECT_EQ(listRefused, std::vector<Text> { refused }) << c.Name;
    }
    // Nothing was written through the link, and no folder made where others
    // could swap it.
    EXPECT_EQ(KindOfPath(TBoardRecords(mine).FileOf("b")), TPathKind::None);
    EXPECT_EQ(KindOfPath(wide + "/state"), TPathKind::None);
    EXPECT_EQ(KindOfPath(theirsAbove + "/boards"), TPathKind::None);
}

// A record is never read or written through a link, and a FIFO or other
// file that is not a regular one is refused without waiting on it; a save
// puts a record in the place of either, and what a link led to stays.
TEST(BoardRecords, NeverFollowALinkNorWaitOnAFifo)
{
    TFixtureTree tree;
    TBoardRecords records(tree.Dir("boards"));
    const Text victim = tree.File("victim", "precious");
    const struct {
        const char* Name;
        std::function<void(const Text&)> Make;
        Text Cause;
    } cases[] = {
        { "link", [&](const Text& file) { ::symlink(victim.c_str(), file.c_str()); },
            "it is a symbolic link" },
        { "FIFO", [](const Text& file) { ::mkfifo(file.c_str(), 0600); },
            "it is not a regular file" },
        { "folder", [](const Text& file) { ::mkdir(file.c_str(), 0700); },
            "it is not a regular file" },
        { "too large", [](const Text& file) { std::ofstream(file.c_str()) << Text(70001, 'x'); },
            "it is too large for a board record" },
    };
    for (const auto& c : cases) {
        const Text id = c.Name;
        const Text file = records.FileOf(id);
        c.Make(file);
        Text refused;
        EXPECT_FALSE(records.Find(id, &refused)) << c.Name;
        EXPECT_EQ(refused, "ignored the board record " + file + ": " + c.Cause) << c.Name;
        if (c.Cause == "it is not a regular file" && KindOfPath(file) == TPathKind::Folder)
            continue; // a folder is not put aside
        records.Save(Record(id, 1));
        EXPECT_TRUE(records.Find(id)) << c.Name;
        EXPECT_EQ(ReadFile(victim), "precious") << c.Name;
        struct stat st { };
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600) << c.Name << ": for this user alone";
    }
}

} // namespace
