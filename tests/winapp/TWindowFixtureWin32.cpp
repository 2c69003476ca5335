#include "TWindowFixtureWin32.h"

#include "framework/WideTextWin32.h"

namespace {

Text ItemText(HWND control, UINT lengthMessage, UINT textMessage, WPARAM index)
{
    const auto length = ::SendMessageW(control, lengthMessage, index, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(control, textMessage, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return Narrow(text);
}

} // namespace

TWindowFixture::TWindowFixture()
{
    View.SetForm(&Form);
    View.Boxes = [this](TBoxKind kind, const Text& text, const Text& detail) {
        Boxes.push_back({ kind, text, detail });
    };
    View.Show(SW_SHOWNORMAL);
    View.ProcessMessages();
}

TWindowFixture::~TWindowFixture()
{
    View.SetForm(nullptr);
    // A close leaves its quit message behind; the next test's window must
    // not take it for its own.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) { }
}

void TWindowFixture::Click(TControl button)
{
    // As the mouse would: the button sends its click to the window.
    ::SendMessageW(View.Control(button), BM_CLICK, 0, 0);
}

std::vector<Text> TWindowFixture::ListLines() const
{
    const HWND list = View.Control(TControl::DisplayList);
    std::vector<Text> lines;
    const auto count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i)
        lines.push_back(ItemText(list, LB_GETTEXTLEN, LB_GETTEXT, i));
    return lines;
}

std::vector<Text> TWindowFixture::PortChoices() const
{
    const HWND port = View.Control(TControl::Port);
    std::vector<Text> choices;
    const auto count = ::SendMessageW(port, CB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i)
        choices.push_back(ItemText(port, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
    return choices;
}

RECT TWindowFixture::PlaceOf(TControl control) const
{
    RECT place;
    ::GetWindowRect(View.Control(control), &place);
    ::MapWindowPoints(nullptr, View.Window(), reinterpret_cast<POINT*>(&place), 2);
    return place;
}
