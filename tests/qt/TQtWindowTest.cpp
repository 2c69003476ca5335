#include "qt/TQtWindow.h"
#include "support/TFakeBoard.h"
#include "support/TFakePortTree.h"
#include "support/TFixtureTree.h"
#include "support/TWorkingFolder.h"
#include "support/qt/TestApplication.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(TQtWindow, CaptionSizeStyleAndControlPlaces)
{
    TestApplication();
    TQtWindow form;
    EXPECT_EQ(form.windowTitle(), "Tavo Send");
    EXPECT_EQ(form.minimumSize(), QSize(318, 324));
    EXPECT_EQ(form.maximumSize(), QSize(318, 324));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);

    const struct {
        QWidget* Control;
        QRect Place;
    } controls[] = {
        { form.DisplayList, { 48, 80, 217, 201 } },
        { form.Button1, { 40, 48, 75, 25 } },
        { form.Button2, { 120, 48, 75, 25 } },
        { form.Button3, { 200, 48, 75, 25 } },
        { form.ProgressBar, { 48, 288, 217, 16 } },
        { form.Port, { 196, 8, 77, 21 } },
        { form.Root, { 42, 8, 135, 21 } },
    };
    for (const auto& c : controls)
        EXPECT_EQ(c.Control->geometry(), c.Place) << c.Control->metaObject()->className();
}

// The installed icon, compiled in; drawing it needs Qt's SVG plugin.
TEST(TQtWindow, IconIsTheInstalledSvg)
{
    TestApplication();
    TQtWindow form;
    const QImage icon = form.windowIcon().pixmap(QSize(32, 32)).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    // The chip's body fills the middle; the corners stay clear.
    EXPECT_EQ(qAlpha(icon.pixel(16, 6)), 255);
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
}

TEST(TQtWindow, InitialContent)
{
    TestApplication();
    TQtWindow form;
    EXPECT_EQ(form.DisplayList->count(), 0);
    EXPECT_EQ(form.DisplayList->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(form.Button1->text(), "Find Files");
    EXPECT_EQ(form.Button2->text(), "Build Data");
    EXPECT_EQ(form.Button3->text(), "Send Data");
    EXPECT_EQ(form.Root->text(), "/tmp/html");
    EXPECT_TRUE(form.Port->isEditable());
    EXPECT_EQ(form.Port->currentText(), "Com2");
    QStringList items;
    for (int i = 0; i < form.Port->count(); ++i)
        items << form.Port->itemText(i);
    EXPECT_EQ(items, QStringList({ "Com1", "Com2", "Com3", "Com4" }));
    EXPECT_EQ(form.ProgressBar->minimum(), 0);
    EXPECT_EQ(form.ProgressBar->maximum(), 100);
    EXPECT_EQ(form.ProgressBar->value(), 0);
    EXPECT_FALSE(form.ProgressBar->isTextVisible());
    ASSERT_NE(form.Form().FileList, nullptr);
    EXPECT_TRUE(form.Form().FileList->empty());
    EXPECT_EQ(form.Form().FileData, nullptr);
    EXPECT_EQ(form.Form().ComLink.DeviceName(), "Com2");
    EXPECT_FALSE(form.Form().ComLink.Opened());
}

TEST(TQtWindow, FocusStartsOnTheListAndTabCyclesThroughTheControls)
{
    TestApplication();
    TQtWindow form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.DisplayList);

    // Typing into Port is accepted as it is, names beyond the list included.
    const std::vector<QWidget*> order = { form.Button1, form.Button2, form.Button3, form.Port,
        form.Root, form.DisplayList, form.Button1 };
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // An editable combo box takes focus in its line edit.
        if (focus && focus->parentWidget() == form.Port)
            focus = form.Port;
        EXPECT_EQ(focus, expected) << (focus ? focus->metaObject()->className() : "none");
    }
}

TEST(TQtWindow, PortAcceptsAnyTypedName)
{
    TestApplication();
    TQtWindow form;
    form.Port->setFocus();
    form.Port->lineEdit()->selectAll();
    QTest::keyClicks(form.Port->lineEdit(), "Com7");
    EXPECT_EQ(form.Port->currentText(), "Com7");
    EXPECT_EQ(form.Port->count(), 4);
}

// The view only draws: a click runs the form's handler, and what it shows
// lands in the widgets, tooltips too.
TEST(TQtWindow, AClickReachesTheHandlerAndItsLinesShow)
{
    TestApplication();
    TFixtureTree tree;
    tree.File("index.html");
    tree.File("caf\xC3\xA9.htm");
    TQtWindow form;
    form.Root->setText(QString::fromStdString(tree.Root()));
    EXPECT_EQ(form.Root->toolTip(), QString::fromStdString(tree.Root()));
    form.Button1->click();
    ASSERT_EQ(form.DisplayList->count(), 2);
    EXPECT_EQ(form.DisplayList->item(0)->text(), QString::fromUtf8("3C:/caf\xC3\xA9.htm"));
    EXPECT_EQ(form.DisplayList->item(1)->toolTip(), "2A:/index.html");
    EXPECT_EQ(form.Form().FileList->size(), 2u);
}

// Opening the Port list looks up the ports afresh; what was typed stays.
TEST(TQtWindow, OpeningThePortListShowsThePortsFound)
{
    TestApplication();
    TFakePortTree fake;
    TQtWindow form;
    form.Form().SetPortRoots(fake.Roots());
    form.show();
    form.Port->lineEdit()->setText("/dev/ttyUSB9");
    form.Port->showPopup();
    form.Port->hidePopup();
    ASSERT_EQ(form.Port->count(), 7);
    EXPECT_EQ(form.Port->itemText(6), QString::fromStdString(fake.Node("ttyUSB0")));
    EXPECT_EQ(form.Port->itemData(5, Qt::ToolTipRole).toString(),
        QString::fromStdString(fake.Node("ttyS0") + " (the same port as Com1)\nserial port, free"));
    EXPECT_EQ(form.Port->currentText(), "/dev/ttyUSB9");
    EXPECT_EQ(form.Port->toolTip(), "/dev/ttyUSB9");
    // A long name picked shows from its start.
    form.Port->setCurrentIndex(6);
    EXPECT_EQ(form.Port->lineEdit()->cursorPosition(), 0);
}

// During a download the three buttons refuse clicks; they come back after.
TEST(TQtWindow, TheButtonsRefuseClicksDuringADownload)
{
    TestApplication();
    TFixtureTree work, site;
    site.File("a.htm", "ab");
    TWorkingFolder working(work.Root());
    TFakeBoard board(TFakeBoard::TReply::Size(0x04));
    TQtWindow form;
    form.Root->setText(QString::fromStdString(site.Root()));
    form.Button1->click();
    form.Button2->click();
    form.Port->setCurrentText(QString::fromStdString(board.DevicePath()));
    // Each box the download shows is read and answered.
    QStringList boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    answer.start(5);
    std::vector<bool> enabledDuring;
    // Runs as the download pumps its first messages.
    QTimer::singleShot(0, &form, [&] {
        for (QPushButton* button : { form.Button1, form.Button2, form.Button3 }) {
            enabledDuring.push_back(button->isEnabled());
            button->click();
        }
        enabledDuring.push_back(form.Port->isEnabled());
    });
    site.File("b.htm", "x");
    form.Button3->click();

    EXPECT_EQ(enabledDuring, (std::vector<bool> { false, false, false, true }));
    EXPECT_EQ(form.DisplayList->count(), 1);
    EXPECT_EQ(boxes, (QStringList { "Found QV with 1024 byte EEPROM", "Download complete" }));
    EXPECT_TRUE(
        form.Button1->isEnabled() && form.Button2->isEnabled() && form.Button3->isEnabled());
}

TEST(TQtWindow, WebModeSaysSoInTheCaption)
{
    TestApplication();
    TQtWindow form(TWindowOptions { .Web = true });
    EXPECT_EQ(form.windowTitle(), "Tavo Send (--web)");
}
