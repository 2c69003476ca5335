#include "image/VerifySite.h"

#include "framework/TwoHexDigits.h"
#include "image/FileDataFormat.h"
#include "image/TFileDataReader.h"
#include "site/SharedReferences.h"

#include <algorithm>
#include <map>

namespace {

const Text MadeUpPrefix = "/tavo-verify-";
constexpr int MadeUpLetters = 11; // 11 letters a..z span more than 256 sums

int64_t FirstDifference(const Text& got, const Text& expected)
{
    const auto [g, e] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    if (g == got.end() && e == expected.end())
        return -1;
    return g - got.begin();
}

// One byte past the expected response is enough to tell that more came.
TVerifyCheck Compare(
    const Text& path, const Text& note, const Text& expected, const THttpGet& get, size_t limit)
{
    TVerifyCheck check;
    check.Path = path;
    check.Note = note;
    try {
        check.Offset = FirstDifference(get(path, limit), expected);
    } catch (const EFetchFailed& failure) {
        check.Cause = failure.Message();
        check.Offset = -1;
        return check;
    }
    check.Match = check.Offset < 0;
    return check;
}

TVerifyCheck Compare(const Text& path, const Text& note, const Text& expected, const THttpGet& get)
{
    return Compare(path, note, expected, get, expected.size() + 1);
}

// The board makes its own 404 where a slot holds 0; only its status is known.
TVerifyCheck CompareOwn404(const Text& path, const Text& note, const THttpGet& get)
{
    const Text expected = "HTTP/1.1 404 ";
    return Compare(path, note, expected, get, expected.size());
}

// A client sends a path unchanged only when it holds no blank, control
// byte, byte above 0x7E, "?" or "#".
bool Fetchable(const Text& webName)
{
    return std::all_of(webName.begin(), webName.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b < 0x7F && c != '?' && c != '#';
    });
}

int FreeSlot(const std::vector<bool>& taken)
{
    const auto free = std::find(taken.begin(), taken.end(), false);
    return free == taken.end() ? -1 : static_cast<int>(free - taken.begin());
}

} // namespace

int TVerifyResult::Mismatches() const
{
    return static_cast<int>(
        std::count_if(Checks.begin(), Checks.end(), [](const auto& c) { return !c.Match; }));
}

Text TVerifyResult::Summary() const
{
    const int mismatched = Mismatches();
    const int checked = static_cast<int>(Checks.size());
    return "checked=" + std::to_string(checked) + " matched=" + std::to_string(checked - mismatched)
        + " mismatched=" + std::to_string(mismatched)
        + " skipped=" + std::to_string(Skipped.size());
}

Text OtherBuildServed(const Text& root, const TBuildOptions& options, const THttpGet& get)
{
    TBuildOptions other = options;
    other.Web = !options.Web;
    other.GzipHtml = false;
    other.Strict = false;
    TVerifyResult result;
    try {
        result = VerifySite(BuildSite(root, nullptr, {}, other), get);
    } catch (const Exception&) {
        return {}; // the other build is no image, so the board cannot serve it
    }
    if (result.Checks.empty() || result.Mismatches() > 0)
        return {};
    return options.Web ? "the board serves the image of this site built without --web; leave out "
                         "--web"
                       : "the board serves the --web image of this site; add --web";
}

Text PathForReference(uint8_t r)
{
    int sum = 0;
    for (const char c : MadeUpPrefix)
        sum += static_cast<unsigned char>(c);
    int extra = ((r - sum - MadeUpLetters * 'a') % 256 + 256) % 256;
    Text path = MadeUpPrefix;
    for (int i = 0; i < MadeUpLetters; ++i) {
        const int step = std::min(extra, 'z' - 'a');
        path += static_cast<char>('a' + step);
        extra -= step;
    }
    return path;
}

TVerifyResult VerifySite(const TSiteImage& site, const THttpGet& get, const TMemoryStream* image)
{
    const TMemoryStream& data = image ? *image : *site.Image.Data;
    const TFileDataReader reader(data.Memory(), data.Size());
    const std::vector<bool> owners = SlotOwners(site.Files);
    std::vector<size_t> ownerOf(SlotCount, 0);
    for (size_t i = 0; i < site.Files.size(); ++i)
        if (owners[i])
            ownerOf[site.Files[i]->Reference] = i;
    std::vector<bool> taken(SlotCount, false);
    TVerifyResult result;
    const auto check = [&](const Text& path, const Text& note, size_t record) {
        if (!Fetchable(path)) {
            result.Skipped.push_back(path);
            return;
        }
        result.Checks.push_back(
            Compare(path, note, reader.Response(site.Image.Offsets[record]), get));
    };
    // Every file's name: the image answers a name whose slot another file
    // takes with that file, and so must the board. That the file itself is
    // never served is the site's fault, which the scan names.
    for (size_t i = 0; i < site.Files.size(); ++i) {
        const TFileRecord& file = *site.Files[i];
        taken[file.Reference] = true;
        const size_t owner = ownerOf[file.Reference];
        check(file.Path,
            owners[i] ? Text()
                      : "unreachable: slot " + TwoHexDigits(file.Reference) + " serves "
                    + site.Files[owner]->WebName,
            owner);
    }
    // A folder's address answers with its index, not with the 404 entry.
    for (const TIndexAlias& alias : site.Image.Aliases) {
        taken[alias.Slot] = true;
        check(alias.Path, "the folder's index " + site.Files[alias.Record]->WebName, alias.Record);
    }
    const int free = FreeSlot(taken);
    if (free < 0)
        return result;
    const Text path = PathForReference(static_cast<uint8_t>(free));
    const Text note = "a path no file takes";
    const int entry404 = site.Image.Entry404;
    if (entry404 >= 0)
        check(path, note, static_cast<size_t>(entry404));
    else
        result.Checks.push_back(CompareOwn404(path, note, get));
    return result;
}

TVerifyResult VerifyImage(const TMemoryStream& image, const THttpGet& get)
{
    const TFileDataReader reader(image.Memory(), image.Size());
    std::map<uint16_t, int> firstSlot;
    for (int r = SlotCount - 1; r >= 0; --r)
        firstSlot[reader.Slot(r)] = r;
    TVerifyResult result;
    for (const auto& [offset, r] : firstSlot) {
        const Text path = PathForReference(static_cast<uint8_t>(r));
        const Text note = "slot 0x" + TwoHexDigits(static_cast<unsigned>(r));
        if (offset == 0)
            result.Checks.push_back(CompareOwn404(path, note, get));
        else
            result.Checks.push_back(Compare(path, note, reader.Response(offset), get));
    }
    return result;
}
