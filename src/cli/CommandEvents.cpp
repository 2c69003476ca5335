#include "cli/CommandEvents.h"

#include "framework/OutputField.h"
#include "framework/Sha256.h"
#include "image/LoadTime.h"
#include "load/WebCheck.h"
#include "site/BrowserPath.h"

#include <string>

namespace {

template <class TItem, class TJson> Text JsonList(const std::vector<TItem>& items, TJson json)
{
    Text list = "[";
    for (const TItem& item : items)
        list += (list.size() > 1 ? ", " : "") + json(item);
    return list + "]";
}

Text NameOrNull(const Text& name)
{
    return name.empty() ? Text("null") : JsonString(name);
}

} // namespace

void TellBuild(TJsonEvents& events, const Text& output, const TSiteImage& site,
    const TScanReport& report, int64_t eepromSize, int status)
{
    const TMemoryStream& image = *site.Image.Data;
    const int entry404 = site.Image.Entry404;
    const Text unreachable = JsonList(report.Unreachable, [](const TUnreachable& file) {
        return "{" + JsonMember("name", file.WebName) + ", " + JsonMember("owner", file.Owner)
            + ", \"slot\": " + std::to_string(file.Slot)
            + ", \"rename\": " + NameOrNull(file.Rename) + ", \"rename_slot\": "
            + (file.Rename.empty() ? Text("null") : std::to_string(file.RenameSlot)) + "}";
    });
    const Text browser = JsonList(report.BrowserSendsOtherwise, [](const Text& name) {
        return "{" + JsonMember("name", name) + ", " + JsonMember("path", BrowserPath(name)) + "}";
    });
    const Text refused = JsonList(site.Image.MinifyRefused, [](const std::pair<Text, Text>& file) {
        return "{" + JsonMember("name", file.first) + ", " + JsonMember("why", file.second) + "}";
    });
    std::vector<Text> hints;
    for (const Text& line : NoteLines(report))
        if (line.find("--web") != Text::npos)
            hints.push_back(line);
    events.Event("image",
        JsonMember("output", output) + ", \"files\": " + std::to_string(site.Files.size())
            + ", \"image_bytes\": " + std::to_string(image.Size())
            + ", \"image_pages\": " + std::to_string((image.Size() + 31) / 32) + ", "
            + JsonMember(
                "image_sha256", Sha256Hex(image.Memory(), static_cast<size_t>(image.Size())))
            + ", " + LoadJson(LoadPages(image.Size(), eepromSize)) + ", \"entry_404\": "
            + (entry404 < 0 ? Text("null")
                            : JsonString(site.Files[static_cast<size_t>(entry404)]->WebName))
            + ", \"unreachable\": " + unreachable + ", \"browser_misses\": " + browser
            + ", \"minify_refused\": " + refused + ", \"left_out\": "
            + JsonList(report.LeftOut, [](const Text& name) { return JsonString(name); })
            + ", \"hints\": " + JsonList(hints, [](const Text& hint) { return JsonString(hint); }));
    events.Event("summary", "\"status\": " + std::to_string(status));
}

void TellVerify(TJsonEvents& events, const TVerifyResult& result, int status)
{
    for (const TVerifyCheck& check : result.Checks)
        events.Event("check",
            JsonMember("path", check.Path) + ", \"note\": " + JsonStringOrNull(check.Note)
                + ", \"result\": " + JsonString(check.Match ? "match" : "mismatch")
                + ", \"offset\": "
                + (check.Match || !check.Cause.empty() ? Text("null")
                                                       : std::to_string(check.Offset))
                + ", \"cause\": " + JsonStringOrNull(check.Cause));
    // Each skipped name too, so that -q does not lose it.
    for (const Text& path : result.Skipped)
        events.Event("check",
            JsonMember("path", path)
                + ", \"note\": null, \"result\": \"skipped\", \"offset\": null, \"cause\": null");
    const int mismatched = result.Mismatches();
    const int checked = static_cast<int>(result.Checks.size());
    events.Event("summary",
        "\"checked\": " + std::to_string(checked)
            + ", \"matched\": " + std::to_string(checked - mismatched) + ", \"mismatched\": "
            + std::to_string(mismatched) + ", \"skipped\": " + std::to_string(result.Skipped.size())
            + ", \"status\": " + std::to_string(status));
}

namespace {

void TellLook(TJsonEvents& events, const Text& port, const Text& url, const TVerifyResult& look)
{
    const int mismatched = look.Mismatches();
    const int checked = static_cast<int>(look.Checks.size());
    events.Event("web_check",
        JsonMember("port", port) + ", " + JsonMember("url", url) + ", \"checked\": "
            + std::to_string(checked) + ", \"matched\": " + std::to_string(checked - mismatched)
            + ", \"mismatched\": " + std::to_string(mismatched)
            + ", \"skipped\": " + std::to_string(look.Skipped.size())
            + ", \"result\": " + JsonString(mismatched == 0 ? "passed" : "failed"));
}

} // namespace

void TellWebCheck(
    TJsonEvents& events, const Text& port, const TWebCheck& check, const Text& assumed)
{
    TellLook(events, port, check.Url, check.First);
    if (!check.Repaired)
        return;
    events.Event("repair",
        JsonMember("port", port) + ", " + JsonMember("reason", "the board did not hold " + assumed)
            + ", \"result\": " + JsonString(check.RepairComplete ? "loaded" : "failed"));
    if (check.Again)
        TellLook(events, port, check.Url, *check.Again);
}
