#include "load/BoardRecords.h"

#include "framework/Exception.h"
#include "framework/FileAccess.h"
#include "framework/TDirectorySearch.h"
#include "framework/TMemoryStream.h"
#include "load/BoardRecordFile.h"
#include "load/BoardRecordsFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

// A record file is small: the largest EEPROM and its text.
constexpr int64_t LargestRecordFile = 70000;

Text ReadRecordFile(const Text& fileName)
{
    int64_t size = 0;
    if (SizeOfPath(fileName, size) && size > LargestRecordFile)
        throw Exception("it is too large for a board record");
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    return Text(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

Text Refusal(const Text& fileName, const Text& why)
{
    return "ignored the board record " + fileName + ": " + why;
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

Text DefaultBoardRecordsFolder()
{
    const Text state = UserStateFolder();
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

std::optional<TBoardRecord> TBoardRecords::Find(const Text& id, Text* refused) const
{
    const Text fileName = FileOf(id);
    if (FFolder.empty() || KindOfPath(fileName) == TPathKind::None)
        return std::nullopt;
    try {
        TBoardRecord record = ParseRecordFile(ReadRecordFile(fileName));
        if (record.Id != id)
            throw Exception("it is the record of another board, " + record.Id);
        return record;
    } catch (const Exception& error) {
        if (refused)
            *refused = Refusal(fileName, error.Message());
        return std::nullopt;
    }
}

std::vector<TBoardRecord> TBoardRecords::List(std::vector<Text>* refused) const
{
    std::vector<TBoardRecord> records;
    for (const Text& fileName : FileNames()) {
        try {
            records.push_back(ParseRecordFile(ReadRecordFile(fileName)));
        } catch (const Exception& error) {
            if (refused)
                refused->push_back(Refusal(fileName, error.Message()));
        }
    }
    std::stable_sort(records.begin(), records.end(),
        [](const TBoardRecord& a, const TBoardRecord& b) { return a.Time > b.Time; });
    return records;
}

void TBoardRecords::Save(const TBoardRecord& record)
{
    if (FFolder.empty())
        throw Exception("Error: No folder to remember boards in (HOME is not set)");
    if (!MakeFolders(FFolder))
        ThrowExplained(Exception("Error: Cannot make the folder " + FFolder),
            Text("Cause: ") + std::strerror(errno));
    const Text text = RecordFileText(record);
    TMemoryStream stream;
    stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
    stream.SaveToFile(FileOf(record.Id));

    // Bounded: the boards loaded longest ago are forgotten first.
    const std::vector<TBoardRecord> records = List();
    for (size_t i = MaxBoardRecords; i < records.size(); ++i)
        Forget(records[i].Id);
}

bool TBoardRecords::Forget(const Text& id)
{
    return !FFolder.empty() && RemoveFile(FileOf(id));
}

int TBoardRecords::ForgetAll()
{
    int removed = 0;
    for (const Text& fileName : FileNames())
        removed += RemoveFile(fileName) ? 1 : 0;
    return removed;
}
