#include "serve/TLiveView.h"

#include "framework/OutputField.h"
#include "image/FileDataFormat.h"
#include "image/LoadTime.h"
#include "serve/TRequestHead.h"

#include <ctime>

namespace {

const Text Prefix = "/__tavo/";

// The page reloads its frame only for a good build, and leaves the frame
// where the user went within the site.
const char* const PageText = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>tavo preview</title>
<style>
html, body { margin: 0; height: 100%; }
body { display: flex; flex-direction: column; font: 13px sans-serif; }
#status { padding: 3px 8px; overflow-wrap: anywhere;
  background: #e6f4e6; border-bottom: 1px solid #9c9; }
#status.failed { background: #fbe3e3; border-color: #d99; }
#status.over { background: #fdf1d6; border-color: #dba; }
#site { flex: 1; border: 0; width: 100%; }
</style></head>
<body><div id="status">connecting</div><iframe id="site" src="@INDEX@"></iframe>
<script>
var shown = @BUILD@;
var strip = document.getElementById('status');
var frame = document.getElementById('site');
var events = new EventSource('/__tavo/events');
events.addEventListener('build', function (e) {
  var s = JSON.parse(e.data);
  strip.textContent = s.status;
  strip.className = !s.ok || !s.board_ok ? 'failed' : s.over ? 'over' : 'ok';
  if (s.build === shown) return;
  shown = s.build;
  var at = frame.contentWindow.location.pathname;
  if (at === '/' || at === 'blank') frame.src = s.index; else frame.contentWindow.location.reload();
});
events.onerror = function () { strip.textContent = 'preview not reachable, retrying'; strip.className = 'failed'; };
</script></body></html>
)";

Text Replaced(Text text, const Text& mark, const Text& value)
{
    const size_t at = text.find(mark);
    return at == Text::npos ? text : text.replace(at, mark.size(), value);
}

Text Own(const Text& status, const Text& type, const Text& body, bool headOnly)
{
    return HttpHeader(
               status, static_cast<int64_t>(body.size()), type, "Cache-Control: no-store\r\n")
        + (headOnly ? Text() : body);
}

} // namespace

bool TLiveView::Reserved(const Text& path)
{
    return path == "/__tavo" || path.compare(0, Prefix.size(), Prefix) == 0;
}

bool TLiveView::IsEventStream(const Text& head)
{
    Text method, path;
    return ParseRequestLine(head, method, path) && method == "GET" && path == Events;
}

Text TLiveView::Answer(const Text& method, const Text& path) const
{
    if (method != "GET" && method != "HEAD")
        return HttpHeader("405 Method Not Allowed", 0, "text/html", "Allow: GET, HEAD\r\n");
    const bool headOnly = method == "HEAD";
    if (path == Events) {
        const Text head = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: "
                          "no-store\r\n\r\n";
        return headOnly ? head : head + "retry: 1000\n\n" + Event();
    }
    if (path == Page || path == "/__tavo")
        return Own("200 OK", "text/html; charset=utf-8",
            Replaced(Replaced(PageText, "@INDEX@", FStatus.Index), "@BUILD@",
                std::to_string(FStatus.Build)),
            headOnly);
    return Own("404 Not Found", "text/html", "<h1>404 Not Found</h1>", headOnly);
}

Text TLiveView::Event() const
{
    return "event: build\ndata: {\"build\":" + std::to_string(FStatus.Build)
        + ",\"ok\":" + (FStatus.Ok ? "true" : "false") + ",\"index\":" + JsonString(FStatus.Index)
        + ",\"status\":" + JsonString(StatusLine(FStatus))
        + ",\"over\":" + (FStatus.Over() ? "true" : "false")
        + ",\"board_ok\":" + (FStatus.BoardGood ? "true" : "false") + "}\n\n";
}

Text StatusLine(const TBuildStatus& s)
{
    Text line = s.Ok ? Text("build ok") : "build failed: " + s.Failure;
    if (s.Build > 0)
        line += Text(s.Ok ? "" : "; showing the last good image") + " | image "
            + (s.Compressing
                    ? Text("compressing")
                    : std::to_string(s.ImageSize) + " of " + std::to_string(s.EepromSize) + " bytes"
                        + (s.Over() ? ", " + std::to_string(s.ImageSize - s.EepromSize)
                                    + " over: the board refuses it"
                                    : ", a load " + LoadText(LoadPages(s.ImageSize, s.EepromSize))))
            + " | no slot reaches " + std::to_string(s.Unreached) + " | left out "
            + std::to_string(s.LeftOut) + " | sent as unknown " + std::to_string(s.Unknown);
    line += " | built " + s.Time;
    return s.Board.empty() ? line : line + " | board " + s.Board;
}

Text ClockTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}
