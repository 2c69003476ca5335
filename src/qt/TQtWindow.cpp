#include "qt/TQtWindow.h"

#include "qt/DisplayText.h"
#include "qt/TQtMessageBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

QRect Place(TControl control)
{
    const TControlDesign& d = WindowDesign::Design(control);
    return { d.Left, d.Top, d.Width, d.Height };
}

} // namespace

TQtWindow::TQtWindow(const TWindowOptions& options, QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    CreateControls();
    FForm = std::make_unique<TMainForm>(*this, options);
    // Wired once the form exists: it fills the controls as it starts.
    connect(Button1, &QPushButton::clicked, this, [this] { FForm->Click(TControl::Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { FForm->Click(TControl::Button2); });
    connect(Button3, &QPushButton::clicked, this, [this] { FForm->Click(TControl::Button3); });
    connect(Root, &QLineEdit::textChanged, this, [this] { FForm->FieldChanged(TField::Root); });
    connect(
        Port, &QComboBox::currentTextChanged, this, [this] { FForm->FieldChanged(TField::Port); });
    Port->OnOpening = [this] { FForm->PortListOpens(); };
    // A name picked from the list shows from its start ("/dev/pts/1", not
    // "dev/pts/1"): the narrow field would scroll to its end.
    connect(Port, &QComboBox::currentIndexChanged, this,
        [this] { Port->lineEdit()->setCursorPosition(0); });
}

// The form goes first, while every control still exists.
TQtWindow::~TQtWindow() = default;

void TQtWindow::CreateControls()
{
    setWindowIcon(QIcon(":/tavosend.svg"));
    setFixedSize(WindowDesign::ClientWidth, WindowDesign::ClientHeight);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont font(WindowDesign::FontName);
    font.setPixelSize(WindowDesign::FontPixelHeight);
    setFont(font);

    DisplayList = new QListWidget(this);
    DisplayList->setSelectionMode(QAbstractItemView::SingleSelection);
    DisplayList->setUniformItemSizes(true); // one font, one line each: skips measuring every line
    auto makeButton = [this](TControl control) {
        auto* button = new QPushButton(WindowDesign::Design(control).Caption, this);
        button->setAutoDefault(false);
        return button;
    };
    Button1 = makeButton(TControl::Button1);
    Button2 = makeButton(TControl::Button2);
    Button3 = makeButton(TControl::Button3);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setTextVisible(false);
    Port = new TPortComboBox(this);
    Port->setEditable(true);
    Port->setInsertPolicy(QComboBox::NoInsert);
    Root = new QLineEdit(this);

    QWidget* previous = nullptr;
    for (const TControlDesign& design : WindowDesign::Controls) {
        QWidget* control = Control(design.Control);
        control->setGeometry(Place(design.Control));
        if (!design.TabStop) {
            control->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    DisplayList->setFocus();
}

QWidget* TQtWindow::Control(TControl control) const
{
    switch (control) {
    case TControl::DisplayList:
        return DisplayList;
    case TControl::Button1:
        return Button1;
    case TControl::Button2:
        return Button2;
    case TControl::Button3:
        return Button3;
    case TControl::ProgressBar:
        return ProgressBar;
    case TControl::Port:
        return Port;
    case TControl::Root:
        return Root;
    }
    return nullptr;
}

void TQtWindow::SetCaption(const Text& caption)
{
    setWindowTitle(ToDisplay(caption));
}

void TQtWindow::SetFieldText(TField field, const Text& text)
{
    // Shown from its start, as a long name's first part tells most.
    if (field == TField::Root) {
        Root->setText(ToDisplay(text));
        Root->setCursorPosition(0);
    } else {
        Port->setCurrentText(ToDisplay(text));
        Port->lineEdit()->setCursorPosition(0);
    }
}

Text TQtWindow::FieldText(TField field) const
{
    return ToBytes(field == TField::Root ? Root->text() : Port->currentText());
}

void TQtWindow::ClearLines()
{
    DisplayList->clear();
}

void TQtWindow::AddLines(const std::vector<TListLine>& lines)
{
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const TListLine& line : lines)
        shown << ToDisplay(line.Line);
    const int first = DisplayList->count();
    DisplayList->addItems(shown);
    for (size_t i = 0; i < lines.size(); ++i)
        DisplayList->item(first + static_cast<int>(i))->setToolTip(ToDisplay(lines[i].Tooltip));
}

void TQtWindow::SetTooltip(TControl control, const Text& tooltip)
{
    Control(control)->setToolTip(ToDisplay(tooltip));
}

void TQtWindow::SetEnabled(TControl control, bool enabled)
{
    Control(control)->setEnabled(enabled);
}

void TQtWindow::SetProgressMax(int max)
{
    ProgressBar->setRange(0, max);
}

void TQtWindow::SetProgressPosition(int position)
{
    ProgressBar->setValue(position);
}

void TQtWindow::SetPortChoices(const std::vector<TPortChoice>& choices)
{
    const QString typed = Port->currentText();
    Port->clear();
    for (const TPortChoice& choice : choices) {
        Port->addItem(ToDisplay(choice.Name));
        if (!choice.Tooltip.empty())
            Port->setItemData(Port->count() - 1, ToDisplay(choice.Tooltip), Qt::ToolTipRole);
    }
    Port->setEditText(typed);
}

void TQtWindow::ShowBox(TBoxKind kind, const Text& text, const Text& detail)
{
    ShowQtBox(kind, text, detail);
}

void TQtWindow::SetCursor(TCursor cursor)
{
    const bool busy = cursor == TCursor::Hourglass;
    if (busy == FHourglass)
        return;
    FHourglass = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool TQtWindow::ProcessMessages()
{
    QApplication::processEvents();
    return FClosed;
}

void TQtWindow::closeEvent(QCloseEvent* event)
{
    FClosed = true;
    FForm->CloseRequested();
    event->accept();
}
