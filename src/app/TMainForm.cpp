#include "app/TMainForm.h"

#include "app/DisplayText.h"

#include "download/SendData.h"
#include "framework/EventDispatch.h"
#include "framework/MessageBoxes.h"
#include "framework/OutputField.h"
#include "framework/Sleep.h"
#include "image/BuildFileData.h"
#include "site/TDirectoryScan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    CreateControls();
    DispatchEvent([this] { FormCreate(this); });
}

TMainForm::~TMainForm()
{
    // Runs while every control and the port still exist; the port closes
    // when ComLink goes right after.
    DispatchEvent([this] { FormDestroy(this); });
}

void TMainForm::CreateControls()
{
    setWindowTitle("Tavo Send");
    setWindowIcon(QIcon(":/tavosend.svg"));
    setFixedSize(318, 324);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);

    DisplayList = new QListWidget(this);
    DisplayList->setGeometry(48, 80, 217, 201);
    DisplayList->setSelectionMode(QAbstractItemView::SingleSelection);
    DisplayList->setUniformItemSizes(true); // one font, one line each: skips measuring every line

    auto makeButton = [this](const char* caption, int left) {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(left, 48, 75, 25);
        button->setAutoDefault(false);
        return button;
    };
    Button1 = makeButton("Find Files", 40);
    Button2 = makeButton("Build Data", 120);
    Button3 = makeButton("Send Data", 200);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setGeometry(48, 288, 217, 16);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFocusPolicy(Qt::NoFocus);

    Port = new TPortComboBox({ "Com1", "Com2", "Com3", "Com4" }, this);
    Port->setGeometry(196, 8, 77, 21);
    Port->setEditable(true);
    Port->setInsertPolicy(QComboBox::NoInsert);
    Port->setCurrentText("Com2");

    Root = new QLineEdit(this);
    Root->setGeometry(42, 8, 135, 21);
    Root->setText("/tmp/html");

    // The fixed design cuts long folder and port names: each field shows its
    // whole text as its tooltip.
    connect(Root, &QLineEdit::textChanged, Root, &QWidget::setToolTip);
    connect(Port, &QComboBox::currentTextChanged, Port, &QWidget::setToolTip);
    Root->setToolTip(Root->text());
    Port->setToolTip(Port->currentText());

    QWidget::setTabOrder(DisplayList, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Button3);
    QWidget::setTabOrder(Button3, Port);
    QWidget::setTabOrder(Port, Root);
    DisplayList->setFocus();

    connect(Button1, &QPushButton::clicked, this,
        [this] { DispatchEvent([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this,
        [this] { DispatchEvent([this] { Button2Click(Button2); }); });
    connect(Button3, &QPushButton::clicked, this,
        [this] { DispatchEvent([this] { Button3Click(Button3); }); });
}

void TMainForm::FormCreate(QObject*)
{
    FileList = std::make_unique<TFileList>();
    FileData.reset();
}

void TMainForm::FormDestroy(QObject*)
{
    FileData.reset();
    ClearFilelist();
    FileList.reset();
}

void TMainForm::Button1Click(QObject*)
{
    const Text root = ToBytes(Root->text());
    ClearFilelist();
    DisplayList->clear();
    if (!root.empty())
        AddDir(root, Text());
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(FileList->size()));
    // A name that hides characters or holds control bytes shows them escaped.
    for (const auto& record : *FileList)
        lines << ToDisplay(ShownText(DisplayLine(*record)));
    DisplayList->addItems(lines);
    // A line wider than the list shows whole in its tooltip.
    for (int i = 0; i < DisplayList->count(); ++i)
        DisplayList->item(i)->setToolTip(lines[i]);
}

void TMainForm::Button2Click(QObject*)
{
    FileData.reset();
    try {
        FileData = BuildFileData(*FileList);
    } catch (const EFileDataTooLarge& e) {
        // The second line says how much is over and what makes it big.
        ShowErrorBox(e.Detail().empty() ? e.Message() : e.Message() + "\n" + e.Detail());
    }
}

void TMainForm::Button3Click(QObject*)
{
    SendData(*this, ComLink, FileData.get(), ToBytes(Port->currentText()));
}

void TMainForm::AddDir(const Text& dirPath, const Text& webDir)
{
    TDirectoryScan(*FileList).AddDir(dirPath, webDir);
}

void TMainForm::ClearFilelist()
{
    if (FileList)
        FileList->clear();
}

void TMainForm::SetPortRoots(const TPortRoots& roots)
{
    Port->Roots = roots;
    ComLink.Roots = roots;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A download pumping events sees this after its current page and stops.
    FTerminated = true;
    event->accept();
}

void TMainForm::ShowError(const Text& text, const Text& detail)
{
    ShowErrorBox(text, detail);
}

void TMainForm::ShowInformation(const Text& text)
{
    ShowInformationBox(text);
}

void TMainForm::SetHourglass(bool busy)
{
    if (busy == FHourglass)
        return;
    FHourglass = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TMainForm::SetProgressMax(int max)
{
    ProgressBar->setMaximum(max);
}

void TMainForm::SetProgressPosition(int position)
{
    ProgressBar->setValue(position);
}

void TMainForm::StepProgress()
{
    ProgressBar->setValue(ProgressBar->value() + 1);
}

void TMainForm::ProcessMessages()
{
    QApplication::processEvents();
}

void TMainForm::SetBuildEnabled(bool enabled)
{
    Button2->setEnabled(enabled);
}

void TMainForm::Sleep(int milliseconds)
{
    SleepMilliseconds(milliseconds);
}
