#include "load/RowList.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "framework/TFileStream.h"

#include <algorithm>

namespace {

[[noreturn]] void Refuse(const Text& fileName, const Text& cause)
{
    ThrowExplained(Exception("Error: Cannot read the list " + ShownText(fileName)), cause);
}

struct TParsedLine {
    std::vector<Text> Fields;
    size_t Line = 0; // where it began, from 1
};

std::vector<TParsedLine> SplitRecords(const Text& bytes, const Text& fileName)
{
    std::vector<TParsedLine> records;
    size_t at = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    size_t line = 1;
    while (at < bytes.size()) {
        TParsedLine record { {}, line };
        Text field;
        bool ended = false;
        while (!ended) {
            if (at < bytes.size() && bytes[at] == '"') {
                const size_t opened = line;
                ++at;
                for (;;) {
                    if (at >= bytes.size())
                        Refuse(fileName,
                            "The quote opened on line " + std::to_string(opened)
                                + " never closes.");
                    if (bytes[at] == '"') {
                        if (at + 1 < bytes.size() && bytes[at + 1] == '"') {
                            field += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    if (bytes[at] == '\n')
                        ++line;
                    field += bytes[at++];
                }
            }
            while (at < bytes.size() && bytes[at] != ',' && bytes[at] != '\n'
                && !(bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n'))
                field += bytes[at++];
            record.Fields.push_back(std::move(field));
            field.clear();
            if (at < bytes.size() && bytes[at] == ',') {
                ++at;
                continue;
            }
            at += at < bytes.size() && bytes[at] == '\r' ? 2U : 1U;
            ++line;
            ended = true;
        }
        // A line with nothing on it is no row.
        if (record.Fields.size() > 1 || !record.Fields[0].empty())
            records.push_back(std::move(record));
    }
    return records;
}

} // namespace

size_t TRowList::Longest(size_t column, TFieldEscape escape) const
{
    size_t longest = 0;
    for (const auto& row : Rows)
        longest = std::max(longest, EscapedValue(row[column], escape).size());
    return longest;
}

TRowList ParseRowList(const Text& bytes, const Text& fileName)
{
    std::vector<TParsedLine> records = SplitRecords(bytes, fileName);
    if (records.empty())
        Refuse(fileName, "It has no header naming its columns.");
    TRowList list;
    list.Columns = std::move(records[0].Fields);
    for (size_t i = 0; i < list.Columns.size(); ++i) {
        const Text& name = list.Columns[i];
        if (name.empty())
            Refuse(fileName, "Column " + std::to_string(i + 1) + " of its header has no name.");
        if (std::find(list.Columns.begin(), list.Columns.begin() + static_cast<ptrdiff_t>(i), name)
            != list.Columns.begin() + static_cast<ptrdiff_t>(i))
            Refuse(fileName, "Its header names the column " + ShownText(name) + " twice.");
    }
    for (size_t i = 1; i < records.size(); ++i) {
        if (records[i].Fields.size() != list.Columns.size())
            Refuse(fileName,
                "Line " + std::to_string(records[i].Line) + " has "
                    + std::to_string(records[i].Fields.size()) + " fields; the header has "
                    + std::to_string(list.Columns.size()) + ".");
        list.Rows.push_back(std::move(records[i].Fields));
    }
    if (list.Rows.empty())
        Refuse(fileName, "It has a header and no row.");
    return list;
}

TRowList ReadRowList(const Text& fileName)
{
    TFileStream file(fileName, TFileMode::OpenRead);
    Text bytes(static_cast<size_t>(file.Size()), '\0');
    file.ReadBuffer(bytes.data(), file.Size());
    return ParseRowList(bytes, fileName);
}
