#include "site/TDirectoryScan.h"
#include "support/InChild.h"
#include "support/TDeepFolder.h"
#include "support/TFixtureTree.h"
#include "support/TWorkingFolder.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The unread folders of a scan of root, as an unprivileged user sees them:
// root reads every folder whatever its mode, so then the scan runs in a
// child that has given up root.
std::vector<TScanNote> UnreadAsUser(const Text& root, size_t& files)
{
    TFileList list;
    if (::geteuid() != 0) {
        const TScanReport report = ScanSite(root, list);
        files = list.size();
        return report.UnreadFolders;
    }
    const std::optional<Text> in = InChild([&] {
        Text out;
        if (::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0) {
            const TScanReport report = ScanSite(root, list);
            out = std::to_string(list.size()) + "\n";
            for (const TScanNote& note : report.UnreadFolders)
                out += note.Path + "\n" + note.Reason + "\n";
        }
        return out;
    });
    if (!in)
        return {};
    std::vector<Text> lines;
    for (size_t at = 0, end; (end = in->find('\n', at)) != Text::npos; at = end + 1)
        lines.push_back(in->substr(at, end - at));
    if (lines.empty())
        return {};
    files = std::stoul(lines[0]);
    std::vector<TScanNote> notes;
    for (size_t i = 1; i + 1 < lines.size(); i += 2)
        notes.push_back({ lines[i], lines[i + 1] });
    return notes;
}

} // namespace

TEST(TDirectoryScan, NamesTheFoldersItCannotReadAndListsTheRest)
{
    TFixtureTree tree;
    ::chmod(tree.Root().c_str(), 0755);
    tree.File("site/index.html");
    tree.File("site/locked/page.htm");
    tree.File("site/open/page.htm");
    ASSERT_EQ(::chmod(tree.Path("site/locked").c_str(), 0), 0);
    TDeepFolder deep(tree.Dir("site/open"));

    size_t files = 0;
    const std::vector<TScanNote> unread = UnreadAsUser(tree.Path("site"), files);
    EXPECT_EQ(files, 2u) << "the files of the folders it could read";
    ASSERT_EQ(unread.size(), 2u);
    EXPECT_EQ(unread[0].Path, tree.Path("site/locked"));
    EXPECT_EQ(unread[0].Reason, "Permission denied");
    EXPECT_EQ(unread[1].Path.rfind(deep.Top() + "/", 0), 0u);
    EXPECT_GE(unread[1].Path.size() + 1, size_t(PATH_MAX));
    EXPECT_EQ(unread[1].Reason, "its path is longer than the system allows");
}

// The image a command writes into the site is not packed into the next one,
// whichever way its path is spelt; a file of that name elsewhere is.
TEST(TDirectoryScan, LeavesOutTheOutputFile)
{
    TFixtureTree tree;
    tree.File("site/index.html");
    tree.File("site/out.dat");
    tree.File("site/sub/out.dat");
    for (const Text& output : { tree.Path("site/out.dat"), tree.Path("site/sub/../out.dat"),
             tree.Path("site//./out.dat") }) {
        TFileList list;
        ScanSite(tree.Path("site"), list, output);
        ASSERT_EQ(list.size(), 2u) << output;
        EXPECT_EQ(list[0]->WebName, "/index.html");
        EXPECT_EQ(list[1]->WebName, "/sub/out.dat");
    }
    // A bare name is in the working folder, and need not exist yet.
    TFileList relative;
    TFileList absent;
    {
        const TWorkingFolder working(tree.Path("site/sub"));
        ScanSite(tree.Path("site"), relative, "out.dat");
        ScanSite(tree.Path("site"), absent, "new.dat");
    }
    ASSERT_EQ(relative.size(), 2u);
    EXPECT_EQ(relative[1]->WebName, "/out.dat");
    EXPECT_EQ(absent.size(), 3u);
}

// The output given through a link is the file the link leads to, under
// every name that reaches it; a save stopped midway leaves temporaries beside
// that file, which are left out too, while names that only look alike are not.
TEST(TDirectoryScan, LeavesOutWhatTheOutputReallyIsAndItsTemporaries)
{
    struct TCase {
        const char* Name;
        std::vector<Text> Files; // below the site
        std::vector<std::pair<Text, Text>> Links; // below the site -> where it leads
        Text Output; // below the site
        std::vector<Text> Listed;
    };
    const TCase cases[] = {
        { "a link to an image in the site", { "index.html", "img/real.dat" },
            { { "out.dat", "img/real.dat" } }, "out.dat", { "/index.html" } },
        { "a link to a file not made yet", { "index.html" }, { { "out.dat", "img/new.dat" } },
            "out.dat", { "/index.html" } },
        { "a second link to the image", { "index.html", "img/real.dat" },
            { { "out.dat", "img/real.dat" }, { "copy.dat", "img/real.dat" } }, "out.dat",
            { "/index.html" } },
        { "temporaries beside the output",
            { "index.html", "out.dat", ".out.dat.6692-0-615998.tmp", ".out.dat.1-22-333.tmp",
                ".out.dat.tmp", ".out.dat.x-1-2.tmp", ".other.dat.1-2-3.tmp", "out.dat.1-2-3.tmp" },
            {}, "out.dat",
            { "/.other.dat.1-2-3.tmp", "/.out.dat.tmp", "/.out.dat.x-1-2.tmp", "/index.html",
                "/out.dat.1-2-3.tmp" } },
        { "temporaries beside a link's target",
            { "index.html", "img/real.dat", "img/.real.dat.1-0-2.tmp" },
            { { "out.dat", "img/real.dat" } }, "out.dat", { "/index.html" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFixtureTree tree;
        tree.Dir("site/img");
        for (const Text& file : c.Files)
            tree.File("site/" + file, "x");
        for (const auto& [link, to] : c.Links)
            tree.Link(tree.Path("site/" + to), "site/" + link);

        TFileList list;
        const TScanReport report = ScanSite(tree.Path("site"), list, tree.Path("site/" + c.Output));

        std::vector<Text> listed;
        for (const auto& record : list)
            listed.push_back(record->WebName);
        EXPECT_EQ(listed, c.Listed);
        EXPECT_TRUE(report.SkippedLinks.empty());
    }
}
