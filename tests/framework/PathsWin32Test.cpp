#include "framework/FileAccess.h"
#include "framework/Paths.h"
#include "framework/TDirectorySearch.h"
#include "framework/TFileStream.h"
#include "framework/WideTextWin32.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Windows paths: drives, "\" and "/" alike, "\\server\share".
TEST(PathsWin32, PartsOfDriveAndShareNames)
{
    const struct {
        const char* Path;
        const char* Folder;
        const char* Base;
        bool Absolute;
    } cases[] = {
        { "C:\\site\\index.htm", "C:\\site", "index.htm", true },
        { "C:/site/img\\a.gif", "C:/site/img", "a.gif", true },
        { "C:\\index.htm", "C:\\", "index.htm", true },
        { "C:index.htm", "C:", "index.htm", false }, // drive C's current folder
        { "\\\\server\\share\\a.htm", "\\\\server\\share\\", "a.htm", true },
        { "site\\a.htm", "site", "a.htm", false },
        { "a.htm", ".", "a.htm", false },
        { "\\a.htm", "\\", "a.htm", true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOf(c.Path), c.Folder) << c.Path;
        EXPECT_EQ(BaseName(c.Path), c.Base) << c.Path;
        EXPECT_EQ(IsAbsolutePath(c.Path), c.Absolute) << c.Path;
    }
}

// A chain of folders whose path passes 260 characters, the old limit of the
// system's narrow calls: listed, read and replaced like any other.
TEST(PathsWin32, PathsLongerThan260Characters)
{
    TFixtureTree tree;
    Text path = tree.Root();
    for (int level = 0; level < 4; ++level) {
        path += "/" + Text(80, static_cast<char>('a' + level));
        ASSERT_TRUE(::CreateDirectoryW(SystemPath(path).c_str(), nullptr)) << path;
    }
    ASSERT_GT(path.size(), 300u);
    const Text file = path + "\\deep.htm";
    {
        TFileStream out(file, TFileMode::Create);
        out.WriteBuffer("deep", 4);
        out.Commit();
    }
    TDirectorySearch search(path);
    ASSERT_TRUE(search.Ok()) << search.Error();
    TSearchRec rec;
    ASSERT_TRUE(search.FindNext(rec));
    EXPECT_EQ(rec.Name, "deep.htm");
    EXPECT_FALSE(search.FindNext(rec));

    TFileStream in(file, TFileMode::OpenRead);
    EXPECT_EQ(in.Size(), 4);
    EXPECT_EQ(KindOfPath(path), TPathKind::Folder);
    EXPECT_EQ(RealPath(file), RealPath(path) + "/deep.htm");
    RemoveFile(file);
    for (int level = 3; level >= 0; --level) {
        ::RemoveDirectoryW(SystemPath(path).c_str());
        path.resize(path.size() - 81);
    }
}

} // namespace
