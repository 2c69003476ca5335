#include "framework/TLinePrinter.h"

TLinePrinter::TLinePrinter(TWrite write, TPrintOn on, std::chrono::milliseconds every)
    : FWrite(std::move(write))
    , FOn(on)
    , FEvery(every)
{
}

void TLinePrinter::Print(const Text& lines, const std::vector<Text>& block)
{
    switch (FOn) {
    case TPrintOn::Log:
        FWrite(lines + "\n");
        return;
    case TPrintOn::StatusLine:
        FWrite(lines);
        return;
    case TPrintOn::Terminal:
        break;
    }
    Text bytes = FShown > 0 ? Up() + "\r\x1b[J" : Text();
    FShown = 0;
    bytes += lines + "\n";
    bytes += Drawn(block);
    FWrite(bytes);
    Due(true);
}

void TLinePrinter::Show(bool force, const std::function<std::vector<Text>()>& block)
{
    if (FOn == TPrintOn::Log || !Due(force))
        return;
    const std::vector<Text> lines = block();
    if (FOn == TPrintOn::StatusLine) {
        FWrite(lines.empty() ? Text() : lines.front());
        return;
    }
    // Lines no longer shown are cleared below the new block.
    const bool fewer = lines.size() < FShown;
    Text bytes = Up();
    FShown = 0;
    bytes += Drawn(lines);
    if (fewer)
        bytes += "\x1b[J";
    if (!bytes.empty())
        FWrite(bytes);
}

void TLinePrinter::Clear()
{
    if (FOn != TPrintOn::Terminal || FShown == 0)
        return;
    FWrite(Up() + "\r\x1b[J");
    FShown = 0;
}

bool TLinePrinter::Due(bool force)
{
    const auto now = std::chrono::steady_clock::now();
    if (!force && FEverShown && now - FLast < FEvery)
        return false;
    FLast = now;
    FEverShown = true;
    return true;
}

// The cursor rests below the lines shown in place: up to the first of them.
Text TLinePrinter::Up() const
{
    return FShown > 0 ? "\x1b[" + std::to_string(FShown) + "A" : Text();
}

Text TLinePrinter::Drawn(const std::vector<Text>& block)
{
    Text bytes;
    for (const Text& line : block)
        bytes += "\r" + line + "\x1b[K\n";
    FShown = block.size();
    return bytes;
}
