#include "qt/TQtMessageBoxes.h"

#include "qt/DisplayText.h"
#include "window/WindowTexts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& title, const Text& text, const Text& detail)
{
    QMessageBox box(icon, title, ToDisplay(text), QMessageBox::Ok, QApplication::activeWindow());
    // The explanation goes in the box's second paragraph, below the fixed text.
    if (!detail.empty())
        box.setInformativeText(ToDisplay(detail));
    // Messages carry file and port names: a name that looks like markup is
    // shown as the characters it is, never as a style or a link. The box's
    // own format reaches only its first label.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // "OK" closes the box on Enter and on Esc alike.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void ShowQtBox(TBoxKind kind, const Text& text, const Text& detail)
{
    // The standard error box is captioned with the application's title, which
    // Qt takes from the program's name.
    const QString title = kind == TBoxKind::StandardError ? QApplication::applicationName()
                                                          : ToDisplay(BoxTitle(kind));
    QMessageBox::Icon icon = QMessageBox::Critical;
    if (kind == TBoxKind::Information)
        icon = QMessageBox::Information;
    else if (kind == TBoxKind::Warning)
        icon = QMessageBox::Warning;
    ShowBox(icon, title, text, detail);
}

void TQtMessageBoxes::MessageDlg(TMsgDlgType type, const Text& text, const Text& detail)
{
    ShowQtBox(type == TMsgDlgType::Error ? TBoxKind::Error : TBoxKind::Information, text, detail);
}

void TQtMessageBoxes::StandardErrorBox(const Text& text, const Text& detail)
{
    ShowQtBox(TBoxKind::StandardError, text, detail);
}
