#pragma once

#include "framework/TMemoryStream.h"
#include "image/FileDataFormat.h"
#include "site/TFileList.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A file to put in the fixture tree: its path below the root ("img/404.html")
// and its bytes.
struct TTreeFile {
    Text Path;
    Text Content;
};

// Writes the files and makes their records in the given order, as the scan
// would for that tree; webTypes as the scan takes it.
inline TFileList MakeList(
    TFixtureTree& tree, const std::vector<TTreeFile>& files, bool webTypes = false)
{
    TFileList list;
    for (const auto& f : files) {
        tree.File(f.Path, f.Content);
        const auto slash = f.Path.rfind('/');
        const Text dir = slash == Text::npos ? Text() : f.Path.substr(0, slash + 1);
        Text webDir = "\\" + dir;
        for (char& c : webDir)
            if (c == '/')
                c = '\\';
        list.push_back(std::make_unique<TFileRecord>(
            f.Path.substr(dir.size()), tree.Root() + "/" + dir, webDir, webTypes));
    }
    return list;
}

inline Text Big16(uint16_t v)
{
    return Text { static_cast<char>(v >> 8), static_cast<char>(v & 0xFF) };
}

// One entry as read back from an image.
struct TParsedEntry {
    int64_t Offset;
    uint16_t Html;
    Text Header;
    Text Body;
};

// Walks the entries from behind the table to the image's end; fails the test
// when an entry runs past the end or a response has no header.
inline std::vector<TParsedEntry> ParseEntries(const TMemoryStream& image)
{
    std::vector<TParsedEntry> entries;
    const uint8_t* bytes = image.Memory();
    int64_t at = TableSize;
    while (at < image.Size()) {
        if (at + EntryPrefix > image.Size()) {
            ADD_FAILURE() << "entry prefix at " << at << " runs past the end";
            break;
        }
        const uint16_t length = GetWord16(bytes + at);
        if (at + EntryPrefix + length > image.Size()) {
            ADD_FAILURE() << "entry at " << at << " runs past the end";
            break;
        }
        const Text response(reinterpret_cast<const char*>(bytes + at + EntryPrefix), length);
        const auto headerEnd = response.find("\r\n\r\n");
        if (headerEnd == Text::npos) {
            ADD_FAILURE() << "entry at " << at << " has no header";
            break;
        }
        entries.push_back({ at, GetWord16(bytes + at + 2), response.substr(0, headerEnd + 4),
            response.substr(headerEnd + 4) });
        at += EntryPrefix + length;
    }
    return entries;
}
