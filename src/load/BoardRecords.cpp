#include "load/BoardRecords.h"

#include "framework/Exception.h"
#include "framework/StateFile.h"
#include "framework/TDirectorySearch.h"
#include "load/BoardRecordFile.h"
#include "load/BoardRecordsFolder.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace {

// A record file is small: the largest EEPROM and its text.
constexpr int64_t LargestRecordFile = 70000;

// Why a record file could not be read, from ReadStateFile's errno.
Text ReadProblem(int error)
{
    switch (error) {
    case ELOOP:
        return LinkProblem();
    case EINVAL:
        return "it is not a regular file";
    case EFBIG:
        return "it is too large for a board record";
    default:
        return SystemErrorText(error);
    }
}

Text Refusal(const Text& fileName, const Text& why)
{
    return "ignored the board record " + fileName + ": " + why;
}

Text FolderRefusal(const Text& folder, const Text& why)
{
    return "ignored the board records in " + folder + ": " + why;
}

[[noreturn]] void CannotChange(const Text& folder, const Text& why)
{
    ThrowExplained(
        Exception("Error: Cannot change the records of boards in " + folder), "Cause: " + why);
}

} // namespace

Text LocalTimeText(int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    char text[32] = "";
    if (const std::tm* local = std::localtime(&time)) // NOLINT(concurrency-mt-unsafe)
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
    return text;
}

int TBoardRecord::KnownPages() const
{
    return static_cast<int>(std::count(Known.begin(), Known.end(), true));
}

Text DefaultBoardRecordsFolder(const TEnvironment& environment)
{
    const Text state = UserStateFolder(environment);
    return state.empty() ? Text() : state + "/tavo/boards";
}

TBoardRecords::TBoardRecords(Text folder)
    : FFolder(std::move(folder))
{
}

Text TBoardRecords::FileOf(const Text& id) const
{
    return FFolder + "/" + RecordFileName(id);
}

Text TBoardRecords::Problem() const
{
    return FFolder.empty() ? Text() : RecordsFolderProblem(FFolder);
}

std::vector<Text> TBoardRecords::FileNames() const
{
    std::vector<Text> names;
    TDirectorySearch search(FFolder);
    TSearchRec entry;
    while (search.FindNext(entry))
        if (!entry.IsDirectory && entry.Name.ends_with(".board"))
            names.push_back(FFolder + "/" + entry.Name);
    return names;
}

std::optional<TBoardRecord> TBoardRecords::Read(
    const Text& fileName, const Text* id, Text* refused) const
{
    Text bytes;
    Text why;
    if (!ReadStateFile(fileName, bytes, LargestRecordFile)) {
        if (errno == ENOENT)
            return std::nullopt;
        why = ReadProblem(errno);
    } else {
        try {
            TBoardRecord record = ParseRecordFile(bytes);
            if (id && record.Id != *id)
                throw Exception("it is the record of another board, " + record.Id);
            return record;
        } catch (const Exception& error) {
            why = error.Message();
        }
    }
    if (refused)
        *refused = Refusal(fileName, why);
    return std::nullopt;
}

std::optional<TBoardRecord> TBoardRecords::Find(const Text& id, Text* refused) const
{
    if (FFolder.empty())
        return std::nullopt;
    if (const Text problem = Problem(); !problem.empty()) {
        if (refused)
            *refused = FolderRefusal(FFolder, problem);
        return std::nullopt;
    }
    return Read(FileOf(id), &id, refused);
}

std::vector<TBoardRecord> TBoardRecords::List(std::vector<Text>* refused) const
{
    std::vector<TBoardRecord> records;
    if (FFolder.empty())
        return records;
    if (const Text problem = Problem(); !problem.empty()) {
        if (refused)
            refused->push_back(FolderRefusal(FFolder, problem));
        return records;
    }
    for (const Text& fileName : FileNames()) {
        Text why;
        if (auto record = Read(fileName, nullptr, &why))
            records.push_back(std::move(*record));
        else if (refused && !why.empty())
            refused->push_back(why);
    }
    std::stable_sort(records.begin(), records.end(),
        [](const TBoardRecord& a, const TBoardRecord& b) { return a.Time > b.Time; });
    return records;
}

void TBoardRecords::Save(const TBoardRecord& record)
{
    if (FFolder.empty())
        throw Exception("Error: No folder to remember boards in (" + NoStateFolderCause() + ")");
    const auto refuseAProblem = [this] {
        if (const Text problem = Problem(); !problem.empty())
            CannotChange(FFolder, FFolder + ": " + problem);
    };
    // Before the folders are made too, so that none is made through a link.
    refuseAProblem();
    if (!MakeFolders(FFolder))
        ThrowExplained(Exception("Error: Cannot make the folder " + FFolder),
            "Cause: " + SystemErrorText(errno));
    refuseAProblem();
    const Text fileName = FileOf(record.Id);
    if (!ReplaceStateFile(fileName, RecordFileText(record)))
        CannotChange(FFolder, "cannot write " + fileName + ": " + SystemErrorText(errno));

    // Bounded: the boards loaded longest ago are forgotten first.
    const std::vector<TBoardRecord> records = List();
    for (size_t i = MaxBoardRecords; i < records.size(); ++i)
        Forget(records[i].Id);
}

bool TBoardRecords::Forget(const Text& id)
{
    return !FFolder.empty() && Remove(FileOf(id));
}

int TBoardRecords::ForgetAll()
{
    int removed = 0;
    if (!FFolder.empty())
        for (const Text& fileName : FileNames())
            removed += Remove(fileName) ? 1 : 0;
    return removed;
}

bool TBoardRecords::Remove(const Text& fileName)
{
    if (const Text problem = Problem(); !problem.empty())
        CannotChange(FFolder, FFolder + ": " + problem);
    bool removed = false;
    if (!RemoveStateFile(fileName, removed))
        CannotChange(FFolder, "cannot remove " + fileName + ": " + SystemErrorText(errno));
    return removed;
}
