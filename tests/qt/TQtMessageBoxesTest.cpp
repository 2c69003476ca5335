#include "qt/TQtMessageBoxes.h"
#include "support/qt/TestApplication.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <string>

// A file or port named like markup is a name, not a style: the box shows its
// characters as they are.
TEST(TQtMessageBoxes, NamesLikeMarkupAreShownAsPlainText)
{
    TestApplication();
    // Read in the box's own event loop, then closed: each label's text and format.
    std::map<std::string, Qt::TextFormat> shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown[label->text().toStdString()] = label->textFormat();
        box->accept();
    });
    TQtMessageBoxes().MessageDlg(
        TMsgDlgType::Error, "Cannot open file <b>big</b>.htm", "<i>why</i> & how");

    const std::map<std::string, Qt::TextFormat> expected {
        { "Cannot open file <b>big</b>.htm", Qt::PlainText },
        { "<i>why</i> & how", Qt::PlainText },
    };
    EXPECT_EQ(shown, expected);
}

// Each kind of box under its title and icon, with the plain-words detail as
// the paragraph below the text.
TEST(TQtMessageBoxes, EachKindShowsItsTitleAndDetail)
{
    TestApplication();
    QApplication::setApplicationName("tavosend");
    const struct {
        TBoxKind Kind;
        QString Title;
        QMessageBox::Icon Icon;
    } kinds[] = {
        { TBoxKind::Error, "Error", QMessageBox::Critical },
        { TBoxKind::Information, "Information", QMessageBox::Information },
        { TBoxKind::Warning, "Warning", QMessageBox::Warning },
        { TBoxKind::StandardError, "tavosend", QMessageBox::Critical },
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Title.toStdString());
        QString title, text, detail;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            detail = box->informativeText();
            icon = box->icon();
            box->accept();
        });
        ShowQtBox(k.Kind, "Error: Cannot read folder /x", "no such folder");
        EXPECT_EQ(title, k.Title);
        EXPECT_EQ(icon, k.Icon);
        EXPECT_EQ(text, "Error: Cannot read folder /x");
        EXPECT_EQ(detail, "no such folder");
    }
}
