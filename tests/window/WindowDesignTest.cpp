#include "support/TRecordingView.h"
#include "window/WindowDesign.h"

#include <gtest/gtest.h>

TEST(WindowDesign, ControlPlacesAndTabOrder)
{
    const struct {
        TControl Control;
        int Left, Top, Width, Height;
    } places[] = {
        { TControl::DisplayList, 48, 80, 217, 201 },
        { TControl::Button1, 40, 48, 75, 25 },
        { TControl::Button2, 120, 48, 75, 25 },
        { TControl::Button3, 200, 48, 75, 25 },
        { TControl::ProgressBar, 48, 288, 217, 16 },
        { TControl::Port, 196, 8, 77, 21 },
        { TControl::Root, 42, 8, 135, 21 },
    };
    for (const auto& p : places) {
        const TControlDesign& d = WindowDesign::Design(p.Control);
        SCOPED_TRACE(d.Name);
        EXPECT_EQ(d.Control, p.Control);
        EXPECT_EQ((std::array { d.Left, d.Top, d.Width, d.Height }),
            (std::array { p.Left, p.Top, p.Width, p.Height }));
        // The table runs in tab order; the progress bar takes no focus.
        EXPECT_EQ(d.TabOrder, static_cast<int>(p.Control));
        EXPECT_EQ(d.TabStop, p.Control != TControl::ProgressBar);
    }
    EXPECT_EQ(WindowDesign::ClientWidth, 318);
    EXPECT_EQ(WindowDesign::ClientHeight, 324);
    // At 144 pixels per inch the font is 20 pixels high: 318 × 324 becomes 489 × 498.
    EXPECT_EQ(WindowDesign::Scaled(318, 20), 489);
    EXPECT_EQ(WindowDesign::Scaled(324, 20), 498);
    EXPECT_EQ(WindowDesign::Scaled(75, 13), 75);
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
