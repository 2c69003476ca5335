#pragma once

#include "TProcess.h"
#include "framework/TMemoryStream.h"
#include "image/BuildFileData.h"
#include "site/TDirectoryScan.h"
#include "support/Bytes.h"
#include "support/RunTavoHere.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

// The image of a tree as the core builds it, independent of the program.
inline Text CoreImage(const Text& root)
{
    TFileList list;
    ScanTree(root, list);
    const auto image = BuildFileData(list);
    return image ? Bytes(*image) : Text();
}

// The lines of a text, without their ends.
inline std::vector<Text> Lines(const Text& text)
{
    std::vector<Text> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != Text::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// The blank-separated words of a line.
inline std::vector<Text> Words(const Text& line)
{
    std::vector<Text> words;
    std::istringstream in(line);
    for (Text word; in >> word;)
        words.push_back(word);
    return words;
}

// What every command that scans the fixture site says of /ab.htm, whose
// slot /ba.htm takes: "ab1.htm" would take 0x69 + 0x31.
inline const Text SiteUnreachableNote
    = "tavo: /ab.htm is unreachable: /ba.htm takes slot 69 (rename it ab1.htm \u2192 slot 9A)\n";

// A file of a fixture site: its path below the root, its bytes and type.
struct TSiteFile {
    Text Path;
    Text Content;
    Text Type;
};

// A small site with what a board meets: a 404 page in a subfolder, a gif with
// every kind of byte, an empty page, a file of unknown type and a shared
// Reference (/ab.htm and /ba.htm; the later one owns the slot).
inline const std::vector<TSiteFile>& SiteFiles()
{
    static const std::vector<TSiteFile> files = [] {
        Text gif = "GIF89a";
        for (int b = 0; b < 256; ++b)
            gif += static_cast<char>(b);
        return std::vector<TSiteFile> {
            { "index.html", "<html><body>home</body></html>\n", "text/html" },
            { "img/logo.gif", gif, "image/gif" },
            { "errors/404.html", "<p>not here</p>", "text/html" },
            { "empty.htm", "", "text/html" },
            { "notes.txt", "plain\r\ntext", "unknown" },
            { "ab.htm", "first", "text/html" },
            { "ba.htm", "second", "text/html" },
        };
    }();
    return files;
}

inline void WriteSite(TFixtureTree& tree, const Text& folder = "site")
{
    for (const TSiteFile& f : SiteFiles())
        tree.File(folder + "/" + f.Path, f.Content);
}
