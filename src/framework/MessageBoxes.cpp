#include "framework/MessageBoxes.h"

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

void ShowErrorBox(const Text& text, const Text& detail)
{
    CurrentBoxes->MessageDlg(TMsgDlgType::Error, text, detail);
}

void ShowInformationBox(const Text& text)
{
    CurrentBoxes->MessageDlg(TMsgDlgType::Information, text, {});
}

void ShowException(const Text& message, const Text& detail)
{
    CurrentBoxes->StandardErrorBox(StandardErrorText(message), detail);
}

Text StandardErrorText(const Text& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}
