#pragma once

#include "win32/MainViewWin32.h"
#include "window/TMainForm.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <vector>

// The Win32 window on screen, its form behind it, and its boxes answered
// in-process: each box is recorded and closed at once, as "OK" would.
struct TWindowFixture : ::testing::Test {
    struct TBox {
        TBoxKind Kind;
        Text Message;
        Text Detail;
    };

    TWindowFixture();
    ~TWindowFixture() override;

    void Click(TControl button);
    std::vector<Text> ListLines() const;
    std::vector<Text> PortChoices() const;
    // A control's place in the client area.
    RECT PlaceOf(TControl control) const;

    TMainView View;
    TMainForm Form { View };
    std::vector<TBox> Boxes;
};
