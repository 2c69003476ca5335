#include "image/VerifySite.h"

#include "FileDataChecks.h"
#include "framework/TwoHexDigits.h"
#include "image/BuildFileData.h"
#include "image/TFileDataReader.h"
#include "site/TFileRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

const Text Page404 = ExpectedHeader(9, "text/html") + "not found";
const Text Own404 = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";

uint8_t ReferenceOf(const Text& path)
{
    return TFileRecord::Filename2Reference(path);
}

// A board's web side as the test wants it: the responses by Reference, as
// the firmware picks them, and every path asked for.
class TFakeWeb {
public:
    void Serve(const Text& webName, const Text& response)
    {
        FByReference[ReferenceOf(webName)] = response;
    }
    Text Get(const Text& path)
    {
        Asked.push_back(path);
        const auto found = FByReference.find(ReferenceOf(path));
        return found != FByReference.end() ? found->second : Fallback;
    }
    THttpGet Getter()
    {
        return [this](const Text& path, size_t limit) {
            Limits.push_back(limit);
            if (Unreachable.count(path))
                throw EFetchFailed("Connection reset by peer");
            return Get(path).substr(0, limit);
        };
    }

    Text Fallback;
    std::vector<Text> Asked;
    std::vector<size_t> Limits;
    std::set<Text> Unreachable; // paths whose GET fails

private:
    std::map<uint8_t, Text> FByReference;
};

// /ab.htm and /ba.htm share a slot, the later one owns it; a blank in a name
// cannot be sent as it is.
class VerifySiteTest : public testing::Test {
protected:
    void Build(bool with404 = true)
    {
        std::vector<TTreeFile> files { { "index.htm", "hello" }, { "ab.htm", "first" },
            { "ba.htm", "second" }, { "a b.htm", "blank" } };
        if (with404)
            files.push_back({ "404.html", "not found" });
        Site.Files = MakeList(Tree, files);
        Site.Image = BuildImage(Site.Files);
        Web.Serve("/index.htm", ExpectedHeader(5, "text/html") + "hello");
        Web.Serve("/ba.htm", ExpectedHeader(6, "text/html") + "second");
        Web.Serve("/a b.htm", ExpectedHeader(5, "text/html") + "blank");
        Web.Serve("/404.html", Page404);
        Web.Fallback = with404 ? Page404 : Own404;
    }

    TFixtureTree Tree;
    TSiteImage Site;
    TFakeWeb Web;
};

// The mismatches besides /ab.htm's, which no slot reaches.
int OtherMismatches(const TVerifyResult& result)
{
    return static_cast<int>(std::count_if(result.Checks.begin(), result.Checks.end(),
        [](const TVerifyCheck& c) { return !c.Match && c.Path != "/ab.htm"; }));
}

// Every file is asked for: one whose slot serves another file must get that
// file, as the image answers, and its check says which file the slot serves.
TEST_F(VerifySiteTest, AsksEveryFileAndOnePathNoFileTakes)
{
    Build();

    const TVerifyResult result = VerifySite(Site, Web.Getter());

    EXPECT_EQ(result.Skipped, std::vector<Text> { "/a b.htm" });
    ASSERT_EQ(Web.Asked.size(), 5u);
    EXPECT_EQ(std::vector<Text>(Web.Asked.begin(), Web.Asked.begin() + 4),
        (std::vector<Text> { "/index.htm", "/ab.htm", "/ba.htm", "/404.html" }));
    ASSERT_EQ(result.Mismatches(), 0);
    EXPECT_TRUE(result.Checks[1].Match);
    EXPECT_EQ(result.Checks[1].Path, "/ab.htm");
    EXPECT_EQ(result.Checks[1].Note,
        "unreachable: slot " + TwoHexDigits(ReferenceOf("/ab.htm")) + " serves /ba.htm");
    const Text free = Web.Asked[4];
    for (const auto& file : Site.Files)
        EXPECT_NE(ReferenceOf(free), file->Reference) << free;
    EXPECT_EQ(result.Checks.back().Note, "a path no file takes");
}

// A failed GET is one mismatch with its cause; the paths after it are still
// checked. No GET reads more than one byte past what it expects.
TEST_F(VerifySiteTest, AFailedFetchIsAMismatchAndTheCheckGoesOn)
{
    Build();
    Web.Unreachable = { "/index.htm" };

    const TVerifyResult result = VerifySite(Site, Web.Getter());

    ASSERT_EQ(result.Checks.size(), 5u);
    EXPECT_EQ(OtherMismatches(result), 1);
    EXPECT_EQ(result.Checks[0].Path, "/index.htm");
    EXPECT_FALSE(result.Checks[0].Match);
    EXPECT_EQ(result.Checks[0].Cause, "Connection reset by peer");
    EXPECT_EQ(Web.Limits.front(), (ExpectedHeader(5, "text/html") + "hello").size() + 1);
}

struct TDamage {
    const char* Name;
    Text Path; // the web name whose response is damaged; empty: the fallback
    std::function<Text(Text)> Change;
    int64_t Offset;
};

void PrintTo(const TDamage& d, std::ostream* os)
{
    *os << d.Name;
}

const Text Hello = ExpectedHeader(5, "text/html") + "hello";

const TDamage Damages[] = {
    { "OneByte", "/index.htm",
        [](Text r) {
            r[r.size() - 2] = 'X';
            return r;
        },
        static_cast<int64_t>(Hello.size()) - 2 },
    { "CutShort", "/index.htm", [](Text r) { return r.substr(0, 30); }, 30 },
    { "MoreBytes", "/index.htm", [](Text r) { return r + "!"; },
        static_cast<int64_t>(Hello.size()) },
    { "NothingAtAll", "/index.htm", [](Text) { return Text(); }, 0 },
    { "FallbackIsTheBoardsOwn404", "", [](Text) { return Own404; }, 9 },
};

class VerifySiteDamage : public VerifySiteTest, public testing::WithParamInterface<TDamage> { };

TEST_P(VerifySiteDamage, ReportsTheFirstDifferingByte)
{
    const TDamage& d = GetParam();
    Build();
    if (d.Path.empty())
        Web.Fallback = d.Change(Web.Fallback);
    else
        Web.Serve(d.Path, d.Change(Web.Get(d.Path)));

    const TVerifyResult result = VerifySite(Site, Web.Getter());

    ASSERT_EQ(OtherMismatches(result), 1);
    for (const TVerifyCheck& check : result.Checks) {
        if (check.Match || check.Path == "/ab.htm")
            continue;
        if (!d.Path.empty()) {
            EXPECT_EQ(check.Path, d.Path);
        }
        EXPECT_EQ(check.Offset, d.Offset);
    }
}

INSTANTIATE_TEST_SUITE_P(Responses, VerifySiteDamage, testing::ValuesIn(Damages),
    [](const testing::TestParamInfo<TDamage>& test) { return test.param.Name; });

// Without a 404 entry only the status of the board's own 404 is known.
TEST_F(VerifySiteTest, WithoutA404EntryThePathNoFileTakesGetsA404Status)
{
    Build(false);
    EXPECT_EQ(OtherMismatches(VerifySite(Site, Web.Getter())), 0);

    Web.Fallback = Hello;
    const TVerifyResult result = VerifySite(Site, Web.Getter());
    ASSERT_EQ(OtherMismatches(result), 1);
    EXPECT_EQ(result.Checks.back().Offset, 9);
}

// An image has no names: each entry a slot leads to is asked for once
// under a made-up path of that slot.
TEST_F(VerifySiteTest, ImageIsCheckedSlotBySlot)
{
    Build();
    EXPECT_EQ(VerifyImage(*Site.Image.Data, Web.Getter()).Mismatches(), 0);
    EXPECT_EQ(Web.Asked.size(), 4u) << "index, ba, \"a b\" (reached under a made-up path) and 404";

    Web.Serve("/index.htm", "HTTP/1.1 200 OK");
    const TVerifyResult result = VerifyImage(*Site.Image.Data, Web.Getter());
    ASSERT_EQ(result.Mismatches(), 1);
    for (const TVerifyCheck& check : result.Checks) {
        if (!check.Match) {
            EXPECT_EQ(check.Note, "slot 0x" + TwoHexDigits(ReferenceOf("/index.htm")));
            EXPECT_EQ(check.Offset, 15);
        }
    }
}

// A site built for the web answers its folders' addresses with their index
// pages: those are asked for too, each against its index page's response.
TEST(VerifyWebSite, FolderAddressesGetTheirIndexPage)
{
    TFixtureTree tree;
    TSiteImage site;
    site.Files = MakeList(tree,
        { { "index.html", "home" }, { "about/index.html", "about" }, { "404.html", "gone" } });
    TBuildOptions options;
    options.Web = true;
    site.Image = BuildImage(site.Files, options);
    const TMemoryStream& image = *site.Image.Data;
    const TFileDataReader board(image.Memory(), image.Size());
    std::vector<Text> asked;
    Text wrong; // a path whose answer is the 404 page's instead
    const THttpGet get = [&](const Text& path, size_t limit) {
        asked.push_back(path);
        const uint8_t slot = path == wrong ? ReferenceOf("/404.html") : ReferenceOf(path);
        return board.Response(board.Slot(slot)).substr(0, limit);
    };

    EXPECT_EQ(VerifySite(site, get).Mismatches(), 0);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/about/"), asked.end());

    wrong = "/about/";
    const TVerifyResult result = VerifySite(site, get);
    ASSERT_EQ(result.Mismatches(), 1);
    for (const TVerifyCheck& check : result.Checks)
        if (!check.Match) {
            EXPECT_EQ(check.Path, "/about/");
            EXPECT_EQ(check.Note, "the folder's index /about/index.html");
        }
}

TEST(PathForReference, ReachesEverySlotWithPlainLetters)
{
    for (int r = 0; r < 256; ++r) {
        const Text path = PathForReference(static_cast<uint8_t>(r));
        EXPECT_EQ(ReferenceOf(path), r) << path;
        EXPECT_EQ(path.find_first_not_of("/-abcdefghijklmnopqrstuvwxyz"), Text::npos) << path;
    }
}

// With --web a folder's address answers with its index: the path that no
// file takes must not land there. "/i9/" has Reference 0, the first free slot.
TEST(VerifyWebSite, ThePathNoFileTakesAvoidsFolderAddresses)
{
    TFixtureTree tree;
    TSiteImage site;
    site.Files = MakeList(tree, { { "404.html", "gone" }, { "i9/index.html", "nine" } }, true);
    TBuildOptions web;
    web.Web = true;
    site.Image = BuildImage(site.Files, web);
    ASSERT_EQ(site.Image.Aliases.size(), 1u);
    ASSERT_EQ(site.Image.Aliases[0].Slot, 0);
    TFakeWeb board;
    VerifySite(site, board.Getter());
    ASSERT_FALSE(board.Asked.empty());
    EXPECT_NE(ReferenceOf(board.Asked.back()), 0) << board.Asked.back();
}

} // namespace
