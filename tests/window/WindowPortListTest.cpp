#include "framework/BoardRegistry.h"
#include "support/TFakeBoard.h"
#include "support/TFakePortTree.h"
#include "support/TRecordingView.h"
#include "window/PortChoices.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

TEST(WindowPortList, OpeningTheListAddsThePortsFoundThereAndThen)
{
    TFakePortTree fake;
    TRecordedWindow window;
    window.Form.SetPortRoots(fake.Roots());
    const TRecordingView& view = window.View;

    window.Form.PortListOpens();
    EXPECT_EQ(view.PortNames(),
        (std::vector<Text> { "Com1", "Com2", "Com3", "Com4", fake.Node("ttyACM0"),
            fake.Node("ttyS0"), fake.Node("ttyUSB0") }));
    // Each found port's whole name, which the narrow box cuts, and for the
    // UART which fixed entry opens the same device.
    EXPECT_EQ(view.PortTooltips(),
        (std::vector<Text> { "", "", "", "",
            fake.Node("ttyACM0") + "\nArduino (www.arduino.cc), free",
            fake.Node("ttyS0") + " (the same port as Com1)\nserial port, free",
            fake.Node("ttyUSB0") + "\nFT232R USB UART, free" }));
    EXPECT_EQ(view.FieldText(TField::Port), "Com2");

    // A running virtual board comes and goes as a port does.
    const TFakeBoard pty;
    std::optional<TBoardRegistration> board(std::in_place, fake.Roots().Boards, pty.DevicePath());
    window.Form.PortListOpens();
    EXPECT_EQ(view.PortNames().back(), pty.DevicePath());
    EXPECT_EQ(view.PortTooltips().back(),
        pty.DevicePath() + "\nvirtual board (tavo board, PID " + std::to_string(::getpid())
            + "), free");
    board.reset();

    // Plugged in and pulled out between two looks.
    fake.AddUsbPort("ttyUSB1", "1a86", "7523", "USB Serial");
    fake.Tree.Remove("dev/ttyACM0");
    window.Form.PortListOpens();
    EXPECT_EQ(view.PortNames(),
        (std::vector<Text> { "Com1", "Com2", "Com3", "Com4", fake.Node("ttyS0"),
            fake.Node("ttyUSB0"), fake.Node("ttyUSB1") }));
}

// Windows finds "COM1" where the design offers "Com1": the list shows it
// once, in the design's place, with what was found.
TEST(WindowPortList, AFoundPortThatIsAFixedChoiceShowsOnce)
{
    TSerialPortInfo com1;
    com1.Name = com1.Device = "COM1";
    com1.Description = "Communications Port";
    TSerialPortInfo com5 = com1;
    com5.Name = com5.Device = "COM5";
    com5.Description = "USB Serial Port";
    std::vector<Text> names, tooltips;
    for (const TPortChoice& choice : PortChoices({ com1, com5 })) {
        names.push_back(choice.Name);
        tooltips.push_back(choice.Tooltip);
    }
    EXPECT_EQ(names, (std::vector<Text> { "Com1", "Com2", "Com3", "Com4", "COM5" }));
    EXPECT_EQ(tooltips,
        (std::vector<Text> {
            "COM1\nCommunications Port, free", "", "", "", "COM5\nUSB Serial Port, free" }));
}
