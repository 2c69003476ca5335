#include "image/Minifier.h"

#include "framework/Exception.h"
#include "framework/RunFilter.h"
#include "image/MinifierProgram.h"

#include <vector>

namespace {

// Beyond this the remembered results are dropped, oldest or not: a preview
// of a normal site stays far below it.
constexpr size_t RememberedBytes = 16 << 20;

bool NameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The marks a page parser looks for, in order: "<!--#...-->" comments and
// "%NAME%" placeholders.
std::vector<Text> PageMarks(const Text& page)
{
    std::vector<Text> marks;
    for (size_t at = 0; at < page.size();) {
        if (page.compare(at, 5, "<!--#") == 0) {
            const size_t end = page.find("-->", at + 5);
            const size_t stop = end == Text::npos ? page.size() : end + 3;
            marks.push_back(page.substr(at, stop - at));
            at = stop;
            continue;
        }
        if (page[at] == '%') {
            size_t end = at + 1;
            while (end < page.size() && NameCharacter(page[end]))
                ++end;
            if (end > at + 1 && end < page.size() && page[end] == '%') {
                marks.push_back(page.substr(at, end + 1 - at));
                at = end + 1;
                continue;
            }
        }
        ++at;
    }
    return marks;
}

// The first line of what the program said, without its "ERROR: " prefix.
Text FirstLine(Text said)
{
    said = said.substr(0, said.find('\n'));
    if (said.compare(0, 7, "ERROR: ") == 0)
        said.erase(0, 7);
    while (!said.empty() && (said.back() == ' ' || said.back() == '\r'))
        said.pop_back();
    return said;
}

TMinified RunMinifier(const Text& body, const Text& type)
{
    std::vector<Text> argv { MinifierProgram, "--type", type };
    const bool page = type == "html";
    // A placeholder in an attribute is replaced by text that may hold a
    // space: its quotes must stay.
    if (page && !PageMarks(body).empty())
        argv.push_back("--html-keep-quotes");
    const TFilterRun run = RunFilter(argv, body);
    TMinified result;
    if (run.StartError != 0 || run.Status != 0) {
        result.Refused = true;
        result.Why = FirstLine(run.Errors);
        if (result.Why.empty())
            result.Why = run.StartError != 0 ? "the minify program could not be started"
                                             : "the minify program failed";
        return result;
    }
    // Nothing back for something is a minifier that never read its input
    // (seen with a program that does not take Windows pipes), not a
    // minified file: storing it would empty the page.
    if (run.Output.empty() && body.find_first_not_of(" \t\r\n") != Text::npos) {
        result.Refused = true;
        result.Why = "the minify program gave back nothing";
        return result;
    }
    if (page && PageMarks(run.Output) != PageMarks(body)) {
        result.Refused = true;
        result.Why = "minifying would change what the board's page parser looks for";
        return result;
    }
    result.Body = run.Output;
    return result;
}

} // namespace

Text MinifyType(const Text& contentType)
{
    if (contentType == "text/html")
        return "html";
    if (contentType == "text/css")
        return "css";
    if (contentType == "text/javascript")
        return "js";
    if (contentType == "image/svg+xml")
        return "svg";
    if (contentType == "application/json" || contentType == "application/manifest+json")
        return "json";
    return {};
}

bool KeepsPageMarks(const Text& original, const Text& minified)
{
    return PageMarks(original) == PageMarks(minified);
}

TMinified TMinifier::Minify(const Text& body, const Text& contentType)
{
    const Text type = MinifyType(contentType);
    Text key = type;
    key += '\0';
    key += body;
    {
        const std::lock_guard held(FLock);
        if (const auto found = FResults.find(key); found != FResults.end())
            return found->second;
    }
    TMinified result = RunMinifier(body, type);
    const std::lock_guard held(FLock);
    if (FBytes > RememberedBytes) {
        FResults.clear();
        FBytes = 0;
    }
    FBytes += key.size() + result.Body.size();
    FResults.emplace(std::move(key), result);
    return result;
}

bool MinifierRuns()
{
    const TFilterRun run = RunFilter({ MinifierProgram, "--version" }, {});
    return run.StartError == 0 && run.Status == 0;
}

Text MinifierMissing()
{
    return "--minify needs " + MinifierNeeded();
}

void CheckMinifier()
{
    if (!MinifierRuns())
        throw Exception("Error: " + MinifierMissing());
}
