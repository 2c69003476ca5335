#include "window/WindowDesign.h"
#include "support/TRecordingView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using WindowDesign::Controls;
using WindowDesign::Scaled;

// A control's place on a screen whose font is textHeight pixels high.
struct TRect {
    int Left, Top, Right, Bottom;
};

TRect Place(const TControlDesign& d, int textHeight)
{
    const int left = Scaled(d.Left, textHeight);
    const int top = Scaled(d.Top, textHeight);
    return { left, top, left + Scaled(d.Width, textHeight), top + Scaled(d.Height, textHeight) };
}

// Font heights from a small screen to three times the design's.
constexpr int TextHeights[] = { 10, 13, 16, 20, 26, 39 };

} // namespace

// The views chain the focus through the table in its order and skip what is
// no tab stop: Tab goes from the list through the buttons to Port and Root,
// then back to the list.
TEST(WindowDesign, TabGoesFromTheListThroughTheButtonsToPortAndRoot)
{
    std::vector<TControl> focus;
    for (size_t i = 0; i < Controls.size(); ++i) {
        const TControlDesign& d = Controls[i];
        EXPECT_EQ(d.TabOrder, static_cast<int>(i)) << d.Name << ": the table runs in tab order";
        EXPECT_EQ(&WindowDesign::Design(d.Control), &d) << d.Name;
        if (d.TabStop)
            focus.push_back(d.Control);
    }
    EXPECT_EQ(focus,
        (std::vector<TControl> { TControl::DisplayList, TControl::Button1, TControl::Button2,
            TControl::Button3, TControl::Port, TControl::Root }));
}

// At every font size the controls stay inside the client area and clear of
// one another.
TEST(WindowDesign, ControlsFitTheClientAreaWithoutOverlapAtEveryScale)
{
    for (const int height : TextHeights) {
        SCOPED_TRACE("text height " + std::to_string(height));
        const int width = Scaled(WindowDesign::ClientWidth, height);
        const int bottom = Scaled(WindowDesign::ClientHeight, height);
        for (const TControlDesign& a : Controls) {
            const TRect p = Place(a, height);
            EXPECT_TRUE(p.Left >= 0 && p.Top >= 0 && p.Right <= width && p.Bottom <= bottom)
                << a.Name;
            for (const TControlDesign& b : Controls) {
                const TRect q = Place(b, height);
                if (&a != &b) {
                    EXPECT_TRUE(p.Right <= q.Left || q.Right <= p.Left || p.Bottom <= q.Top
                        || q.Bottom <= p.Top)
                        << a.Name << " overlaps " << b.Name;
                }
            }
        }
    }
}

// Scaling keeps proportions: the design's own font height changes nothing,
// a whole multiple of it multiplies exactly, and between them each length
// is the nearest pixel to its share.
TEST(WindowDesign, ScalingKeepsProportions)
{
    std::vector<int> lengths { WindowDesign::ClientWidth, WindowDesign::ClientHeight };
    for (const TControlDesign& d : Controls)
        lengths.insert(lengths.end(), { d.Left, d.Top, d.Width, d.Height });
    for (const int length : lengths) {
        EXPECT_EQ(Scaled(length, 13), length);
        EXPECT_EQ(Scaled(length, 26), 2 * length);
        EXPECT_EQ(Scaled(length, 39), 3 * length);
        for (const int height : TextHeights)
            EXPECT_LE(std::abs(Scaled(length, height) * 13 - length * height), 13 / 2)
                << length << " at " << height;
    }
    // At 144 pixels per inch the font is 20 pixels high: the client area becomes 489 × 498.
    EXPECT_EQ(Scaled(WindowDesign::ClientWidth, 20), 489);
    EXPECT_EQ(Scaled(WindowDesign::ClientHeight, 20), 498);
}

TEST(WindowDesign, InitialContent)
{
    TRecordedWindow window;
    const TRecordingView& view = window.View;
    EXPECT_EQ(view.Caption, "Tavo Send");
    EXPECT_TRUE(view.Lines.empty());
    EXPECT_EQ(view.FieldText(TField::Root), WindowDesign::DefaultRoot());
    EXPECT_EQ(view.FieldText(TField::Port), "Com2");
    EXPECT_EQ(view.PortNames(), (std::vector<Text> { "Com1", "Com2", "Com3", "Com4" }));
    EXPECT_EQ(view.ProgressMax, 100);
    EXPECT_EQ(view.Position, 0);
    EXPECT_TRUE(view.Boxes.empty());
    EXPECT_TRUE(view.Cursors.empty());
    ASSERT_NE(window.Form.FileList, nullptr);
    EXPECT_TRUE(window.Form.FileList->empty());
    EXPECT_EQ(window.Form.FileData, nullptr);
    EXPECT_EQ(window.Form.ComLink.DeviceName(), "Com2");
    EXPECT_FALSE(window.Form.ComLink.Opened());
    EXPECT_FALSE(window.Form.Terminated());
    EXPECT_FALSE(window.Form.Web());
}

// Closing the window ends the application; a download asks after each page.
TEST(WindowDesign, ClosingSetsTheTerminateFlag)
{
    TRecordedWindow window;
    window.Form.CloseRequested();
    EXPECT_TRUE(window.Form.Terminated());
}
