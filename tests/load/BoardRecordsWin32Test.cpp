#include "load/BoardRecords.h"

#include "framework/Exception.h"
#include "framework/WideTextWin32.h"
#include "support/ErrorOf.h"
#include "support/TFixtureTree.h"
#include "support/Variables.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TBoardRecord Record(const Text& id)
{
    TBoardRecord record;
    record.Id = id;
    record.Port = "COM7";
    record.Time = 1000;
    record.EepromSize = 256;
    record.Complete = true;
    record.Known.assign(8, true);
    record.Bytes.assign(256, 0x5A);
    return record;
}

// Records live in the user's own %LOCALAPPDATA%, one file a board, found
// again by its identity and gone once forgotten.
TEST(BoardRecordsWin32, KeptInTheUsersLocalAppData)
{
    EXPECT_EQ(
        DefaultBoardRecordsFolder(), ProcessVariable("LOCALAPPDATA").value_or("") + "/tavo/boards");
    TBoardRecords records;
    const Text id = "USB\\VID_0403&PID_6001\\A10K1234";
    records.Save(Record(id));
    const auto found = records.Find(id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Bytes, std::vector<uint8_t>(256, 0x5A));
    EXPECT_TRUE(records.Forget(id));
    EXPECT_FALSE(records.Find(id));
    EXPECT_TRUE(records.List().empty());
}

// A %LOCALAPPDATA% that is no full path would put the records wherever tavo
// was started: none is used, and a save says why.
TEST(BoardRecordsWin32, NoFolderFromARelativeLocalAppData)
{
    for (const char* relative : { "state", "C:state", "\\state" })
        EXPECT_EQ(DefaultBoardRecordsFolder(Variables({ { "LOCALAPPDATA", relative } })), "")
            << relative;
    TBoardRecords records(DefaultBoardRecordsFolder(Variables({ { "LOCALAPPDATA", "state" } })));
    EXPECT_EQ(ErrorOf<Exception>([&] { records.Save(Record("b")); }).Message(),
        "Error: No folder to remember boards in (LOCALAPPDATA is not set to a full path)");
    EXPECT_EQ(DefaultBoardRecordsFolder(Variables({ { "LOCALAPPDATA", "\\\\server\\share" } })),
        "\\\\server\\share/tavo/boards");
}

// A folder on the way to the records that leads elsewhere (a link or a
// junction: a reparse point) could hand them to another user: the records
// are refused with the folder's name, and nothing is kept or removed there.
TEST(BoardRecordsWin32, AFolderThatLeadsElsewhereIsRefused)
{
    const struct {
        Text Linked;
        Text Named; // after the records' folder, before the cause
    } cases[] = { { "local/tavo", "/local/tavo: " }, { "local/tavo/boards", "" } };
    for (const auto& [linked, named] : cases) {
        SCOPED_TRACE(linked);
        TFixtureTree tree;
        tree.Dir(linked.substr(0, linked.rfind('/')));
        const Text elsewhere = tree.Dir("elsewhere");
        tree.Link(elsewhere, linked);
        ASSERT_TRUE(::SetEnvironmentVariableW(L"LOCALAPPDATA", Widen(tree.Path("local")).c_str()));

        TBoardRecords records;
        const Text folder = records.Folder();
        const Exception error = ErrorOf<Exception>([&] { records.Save(Record("b")); });
        EXPECT_EQ(error.Message(), "Error: Cannot change the records of boards in " + folder);
        Text refused;
        EXPECT_FALSE(records.Find("b", &refused));
        EXPECT_EQ(refused,
            "ignored the board records in " + folder + ": "
                + (named.empty() ? Text() : tree.Root() + named)
                + "it is a link to elsewhere (a reparse point)");
        EXPECT_THROW(records.Forget("b"), Exception);
        // Not even a folder was made there.
        EXPECT_EQ(
            ::GetFileAttributesW(Widen(elsewhere + "/boards").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

} // namespace
