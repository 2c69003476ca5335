#include "TWindowFixtureWin32.h"

#include "framework/WideTextWin32.h"

namespace {

// The lines of a list box or of a combo box's list, by their messages.
std::vector<Text> Items(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage)
{
    std::vector<Text> items;
    const auto count = ::SendMessageW(control, countMessage, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
        const auto length = ::SendMessageW(control, lengthMessage, i, 0);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        ::SendMessageW(control, textMessage, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        items.push_back(Narrow(text));
    }
    return items;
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
    return Items(View.Control(TControl::DisplayList), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<Text> TWindowFixture::PortChoices() const
{
    return Items(View.Control(TControl::Port), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

RECT TWindowFixture::PlaceOf(TControl control) const
{
    RECT place;
    ::GetWindowRect(View.Control(control), &place);
    ::MapWindowPoints(nullptr, View.Window(), reinterpret_cast<POINT*>(&place), 2);
    return place;
}
