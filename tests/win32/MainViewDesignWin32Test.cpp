#include "TWindowFixtureWin32.h"

#include "framework/WideTextWin32.h"
#include "support/TFixtureTree.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Design = TWindowFixture;

// Each control where the design puts it, at 96 DPI and at 144 DPI (150 %),
// the client area with them: at the DPI the window started with, then after
// a move to a monitor of the other.
TEST_F(Design, ControlsAtTheDesignsPlacesAtEachDpi)
{
    // The system's DPI, when the script set one in Wine's registry, is the
    // one the window starts with.
    if (const char* started = std::getenv("TAVO_WINDOW_DPI")) {
        EXPECT_EQ(View.Dpi(), std::atoi(started));
    }
    for (const int dpi : { 96, 144 }) {
        if (dpi != View.Dpi()) {
            RECT suggested;
            ::GetWindowRect(View.Window(), &suggested);
            ::SendMessageW(View.Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                reinterpret_cast<LPARAM>(&suggested));
        }
        ASSERT_EQ(View.Dpi(), dpi);
        const int textHeight = ::MulDiv(WindowDesign::DesignTextHeight, dpi, 96);
        const auto scaled = [&](int length) { return WindowDesign::Scaled(length, textHeight); };
        RECT client;
        ::GetClientRect(View.Window(), &client);
        EXPECT_EQ(client.right, scaled(WindowDesign::ClientWidth)) << dpi;
        EXPECT_EQ(client.bottom, scaled(WindowDesign::ClientHeight)) << dpi;
        for (const TControlDesign& design : WindowDesign::Controls) {
            const RECT place = PlaceOf(design.Control);
            EXPECT_EQ(place.left, scaled(design.Left)) << design.Name << " at " << dpi;
            EXPECT_EQ(place.top, scaled(design.Top)) << design.Name << " at " << dpi;
            EXPECT_EQ(place.right - place.left, scaled(design.Width))
                << design.Name << " at " << dpi;
            EXPECT_EQ(place.bottom - place.top, scaled(design.Height))
                << design.Name << " at " << dpi;
        }
    }
}

TEST_F(Design, CaptionStyleContentAndTabOrder)
{
    wchar_t caption[64];
    ::GetWindowTextW(View.Window(), caption, 64);
    EXPECT_EQ(Narrow(caption), "Tavo Send");
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(View.Window(), GWL_STYLE));
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME) << "the window cannot be resized";
    EXPECT_NE(::GetClassLongPtrW(View.Window(), GCLP_HICON), 0) << "the program's icon";

    EXPECT_EQ(View.FieldText(TField::Root), "c:\\temp\\html");
    EXPECT_EQ(View.FieldText(TField::Port), "Com2");
    EXPECT_EQ(PortChoices(), (std::vector<Text> { "Com1", "Com2", "Com3", "Com4" }));
    EXPECT_TRUE(ListLines().empty());
    EXPECT_EQ(::SendMessageW(View.Control(TControl::ProgressBar), PBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(View.Control(TControl::ProgressBar), PBM_GETRANGE, FALSE, 0), 100);
    for (const TControl button : { TControl::Button1, TControl::Button2, TControl::Button3 }) {
        const auto kind = ::GetWindowLongPtrW(View.Control(button), GWL_STYLE) & BS_TYPEMASK;
        EXPECT_EQ(kind, BS_PUSHBUTTON) << "no default button";
    }

    EXPECT_EQ(::GetFocus(), View.Control(TControl::DisplayList));
    // Tab goes round the controls in the design's order, past the bar.
    const TControl order[] = { TControl::DisplayList, TControl::Button1, TControl::Button2,
        TControl::Button3, TControl::Port, TControl::Root, TControl::DisplayList };
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(::GetNextDlgTabItem(View.Window(), View.Control(order[i]), FALSE),
            View.Control(order[i + 1]))
            << i;
}

// No button is the default: Enter and Esc in the list or a field start
// nothing, as a dialog's keys would.
TEST_F(Design, EnterAndEscStartNothing)
{
    TFixtureTree tree;
    tree.File("site/index.html", "home");
    View.SetFieldText(TField::Root, tree.Path("site"));
    COMBOBOXINFO port {};
    port.cbSize = sizeof port;
    ::GetComboBoxInfo(View.Control(TControl::Port), &port);
    for (const HWND focus :
        { View.Control(TControl::DisplayList), View.Control(TControl::Root), port.hwndItem }) {
        ::SetFocus(focus);
        for (const WPARAM key : { WPARAM { VK_RETURN }, WPARAM { VK_ESCAPE } }) {
            ::PostMessageW(focus, WM_KEYDOWN, key, 1);
            ::PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
            View.ProcessMessages();
        }
    }
    EXPECT_TRUE(ListLines().empty());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(::IsWindowVisible(View.Window()));
}

// Opening the list looks the ports up: the fixed names, then the board's
// port that Wine maps, with the words the Linux window shows.
TEST_F(Design, PortListOpensWithThePortsFound)
{
    const char* mapped = std::getenv("TAVO_BOARD_PORT");
    if (!mapped)
        GTEST_SKIP() << "needs TAVO_BOARD_PORT, a COM port Wine maps";
    View.SetFieldText(TField::Port, "typed");
    ::SendMessageW(View.Control(TControl::Port), CB_SHOWDROPDOWN, TRUE, 0);
    ::SendMessageW(View.Control(TControl::Port), CB_SHOWDROPDOWN, FALSE, 0);
    const std::vector<Text> choices = PortChoices();
    ASSERT_GT(choices.size(), 4u);
    EXPECT_EQ(std::vector<Text>(choices.begin(), choices.begin() + 4),
        (std::vector<Text> { "Com1", "Com2", "Com3", "Com4" }));
    const auto found = std::find(choices.begin(), choices.end(), Text(mapped));
    ASSERT_NE(found, choices.end());
    const Text tip = View.PortChoiceTooltip(static_cast<int>(found - choices.begin()));
    EXPECT_TRUE(tip.starts_with(mapped)) << tip;
    // The same words with the mouse over that line of the open list.
    COMBOBOXINFO combo {};
    combo.cbSize = sizeof combo;
    ::GetComboBoxInfo(View.Control(TControl::Port), &combo);
    RECT line;
    ::SendMessageW(combo.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(found - choices.begin()),
        reinterpret_cast<LPARAM>(&line));
    EXPECT_EQ(View.TooltipAt(combo.hwndList, { line.left + 2, line.top + 2 }), tip);
    EXPECT_NE(tip.find('\n'), Text::npos) << "its description below: " << tip;
    EXPECT_EQ(View.FieldText(TField::Port), "typed") << "the typed text stays";
}

// A name longer than the Port field shows from its start, as set and as
// picked from the list.
TEST_F(Design, ALongPortNameShowsFromItsStart)
{
    COMBOBOXINFO combo {};
    combo.cbSize = sizeof combo;
    ASSERT_TRUE(::GetComboBoxInfo(View.Control(TControl::Port), &combo));
    const auto firstCharLeft = [&] {
        const LRESULT at = ::SendMessageW(combo.hwndItem, EM_POSFROMCHAR, 0, 0);
        return static_cast<short>(LOWORD(at));
    };
    View.SetFieldText(TField::Port, "\\\\.\\A_Port_Name_Far_Wider_Than_The_Field");
    EXPECT_GE(firstCharLeft(), 0);
    View.SetPortChoices({ { "\\\\.\\Another_Port_Name_Far_Wider_Than_The_Field", {} } });
    ::SendMessageW(View.Control(TControl::Port), CB_SETCURSEL, 0, 0);
    ::SendMessageW(View.Window(), WM_COMMAND,
        MAKEWPARAM(::GetDlgCtrlID(View.Control(TControl::Port)), CBN_SELCHANGE),
        reinterpret_cast<LPARAM>(View.Control(TControl::Port)));
    View.ProcessMessages();
    EXPECT_EQ(View.FieldText(TField::Port), "\\\\.\\Another_Port_Name_Far_Wider_Than_The_Field");
    EXPECT_GE(firstCharLeft(), 0);
}

} // namespace
