#include "app/TMainForm.h"
#include "framework/BoardRegistry.h"
#include "support/TFakePortTree.h"
#include "support/qt/TestApplication.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

QStringList Items(const QComboBox& box, int role = Qt::DisplayRole)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemData(i, role).toString();
    return items;
}

QString Node(const TFakePortTree& fake, const Text& name)
{
    return QString::fromStdString(fake.Node(name));
}

TEST(TMainFormPortList, OpeningTheListAddsThePortsFoundThereAndThen)
{
    TestApplication();
    TFakePortTree fake;
    TMainForm form;
    form.SetPortRoots(fake.Roots());
    form.show();

    form.Port->showPopup();
    form.Port->hidePopup();
    EXPECT_EQ(Items(*form.Port),
        QStringList({ "Com1", "Com2", "Com3", "Com4", Node(fake, "ttyACM0"), Node(fake, "ttyS0"),
            Node(fake, "ttyUSB0") }));
    // Each found port's whole name, which the narrow box cuts, and for the
    // UART which fixed entry opens the same device.
    EXPECT_EQ(Items(*form.Port, Qt::ToolTipRole),
        QStringList({ "", "", "", "", Node(fake, "ttyACM0") + "\nArduino (www.arduino.cc), free",
            Node(fake, "ttyS0") + " (the same port as Com1)\nserial port, free",
            Node(fake, "ttyUSB0") + "\nFT232R USB UART, free" }));
    EXPECT_EQ(form.Port->currentText(), "Com2");

    // Plugged in and pulled out between two looks; what was typed stays. A
    // running virtual board comes and goes as a port does.
    std::optional<TBoardRegistration> board(std::in_place, fake.Roots().Boards, "/dev/null");
    form.Port->showPopup();
    form.Port->hidePopup();
    EXPECT_EQ(Items(*form.Port).last(), "/dev/null");
    EXPECT_EQ(Items(*form.Port, Qt::ToolTipRole).last(),
        "/dev/null\nvirtual board (tavo board, PID " + QString::number(::getpid()) + "), free");
    board.reset();
    fake.AddUsbPort("ttyUSB1", "1a86", "7523", "USB Serial");
    fake.Tree.Remove("dev/ttyACM0");
    form.Port->setCurrentIndex(6);
    form.Port->lineEdit()->setText("/dev/ttyUSB9");
    form.Port->showPopup();
    form.Port->hidePopup();
    EXPECT_EQ(Items(*form.Port),
        QStringList({ "Com1", "Com2", "Com3", "Com4", Node(fake, "ttyS0"), Node(fake, "ttyUSB0"),
            Node(fake, "ttyUSB1") }));
    EXPECT_EQ(form.Port->currentText(), "/dev/ttyUSB9");

    form.Port->setCurrentIndex(6);
    EXPECT_EQ(form.Port->currentText(), Node(fake, "ttyUSB1"));
}

} // namespace
