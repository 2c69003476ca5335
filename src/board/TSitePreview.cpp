#include "board/TSitePreview.h"

#include "board/BoardResponse.h"
#include "board/PollUntil.h"
#include "board/TBoardLog.h"
#include "board/THttpServer.h"
#include "framework/EventDispatch.h"
#include "framework/OutputField.h"
#include "image/SiteImage.h"
#include "image/TFileDataReader.h"
#include "site/SharedReferences.h"

#include <algorithm>
#include <vector>

namespace {

TFileDataReader Reader(const Text& image)
{
    return TFileDataReader(
        reinterpret_cast<const uint8_t*>(image.data()), static_cast<int64_t>(image.size()));
}

// The files whose slot leads to another file, by web name.
Text Unreached(const TFileList& list)
{
    const std::vector<bool> owners = SlotOwners(list);
    Text text;
    for (size_t i = 0; i < list.size(); ++i)
        if (!owners[i]) {
            if (!text.empty())
                text += ',';
            text += Field(list[i]->WebName);
        }
    return text.empty() ? "none" : text;
}

} // namespace

TSitePreview::TSitePreview(const Text& root, TBoardLog* log, std::chrono::milliseconds settle,
    const TBuildOptions& options)
    : FRoot(root)
    , FOptions(options)
    , FWatcher(root)
    , FLog(log ? *log : FQuiet)
    , FSettle(settle)
{
    Rebuild();
}

Text TSitePreview::Answer(const Text& head)
{
    const TBoardAnswer answer = AnswerRequest(Reader(FImage), head);
    FLog.Add(AnswerLogLine(answer));
    return answer.Response;
}

Text TSitePreview::IndexPath() const
{
    return ::IndexPath(Reader(FImage));
}

void TSitePreview::Rebuild()
{
    Text summary;
    TScanReport notes;
    const auto failure = EscapedError([&] {
        const TSiteImage site = BuildSite(FRoot, &notes, {}, FOptions);
        const TMemoryStream& data = *site.Image.Data;
        FImage.assign(
            reinterpret_cast<const char*>(data.Memory()), static_cast<size_t>(data.Size()));
        summary = "site: built " + std::to_string(site.Files.size()) + " files, "
            + std::to_string(data.Size()) + " bytes; shared References: "
            + CollisionsText(site.Files) + "; no slot reaches: " + Unreached(site.Files);
    });
    // Each build is shown, even one like the last: a user waits on it to
    // reload the page.
    for (const Text& line : NoteLines(notes))
        FLog.AddEach("site: " + line);
    if (!failure) {
        FLog.AddEach(summary);
        return;
    }
    FLog.AddEach("site: build failed, "
        + Text(FImage.empty() ? "nothing to serve yet" : "still serving the last good image") + ": "
        + failure->Message);
    if (!failure->Detail.empty())
        FLog.AddEach(failure->Detail);
}

void TSitePreview::Run(int stopHandle, THttpServer& http)
{
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({ stopHandle, POLLIN, 0 });
        fds.push_back({ FWatcher.Handle(), POLLIN, 0 });
        http.AddPollFds(fds);

        const auto deadline = std::min({ http.NextDeadline(),
            FRebuildAt.value_or(TClock::time_point::max()), FLog.NextDeadline() });
        if (!PollUntil(fds, deadline))
            continue;

        if (fds[0].revents & (POLLIN | POLLHUP))
            break;
        const auto now = TClock::now();
        if ((fds[1].revents & POLLIN) && FWatcher.ReadChanges())
            FRebuildAt = now + FSettle;
        if (FRebuildAt && now >= *FRebuildAt) {
            FRebuildAt.reset();
            Rebuild();
        }
        http.Service(std::span<const pollfd>(fds).subspan(2));
        FLog.Service(TClock::now());
    }
    FLog.Finish();
}
