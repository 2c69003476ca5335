#include "framework/MessageBoxes.h"

#include "framework/OutputField.h"

#include <cstdio>

namespace {

class TConsoleBoxes : public TMessageBoxes {
public:
    void MessageDlg(TMsgDlgType, const Text& text, const Text& detail) override
    {
        StandardErrorBox(text, detail);
    }
    void StandardErrorBox(const Text& text, const Text& detail) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        if (!detail.empty())
            std::fprintf(stderr, "%s\n", detail.c_str());
    }
};

TConsoleBoxes ConsoleBoxes;
TMessageBoxes* CurrentBoxes = &ConsoleBoxes;

} // namespace

TMessageBoxes* SetMessageBoxes(TMessageBoxes* boxes)
{
    TMessageBoxes* previous = CurrentBoxes;
    CurrentBoxes = boxes ? boxes : &ConsoleBoxes;
    return previous;
}

// Boxes carry names and ports as they came; none may hide in them or turn
// the text around it.
void ShowException(const Text& message, const Text& detail)
{
    CurrentBoxes->StandardErrorBox(
        ShownText(StandardErrorText(message), true), ShownText(detail, true));
}

Text StandardErrorText(const Text& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}
