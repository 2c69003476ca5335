#include "window/TMainForm.h"

#include "framework/EventDispatch.h"
#include "framework/Exception.h"
#include "framework/MessageBoxes.h"
#include "framework/OutputField.h"
#include "image/BuildFileData.h"
#include "image/Minifier.h"
#include "image/TBuildOptions.h"
#include "load/BoardIdentity.h"
#include "load/BoardRecords.h"
#include "load/RememberedLoad.h"
#include "site/TDirectoryScan.h"
#include "window/PortChoices.h"
#include "window/WindowTexts.h"
#include "window/WindowWords.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TWindowView& view, const TWindowOptions& options)
    : View(view)
    , FOptions(options)
    , FMinifier(options.Web && options.Minify ? std::make_shared<TMinifier>() : nullptr)
{
    View.SetCaption(FOptions.Web ? WindowDesign::WebCaption : WindowDesign::Caption);
    View.SetFieldText(TField::Root, WindowDesign::DefaultRoot());
    View.SetFieldText(TField::Port, WindowDesign::DefaultPort);
    View.SetPortChoices(FixedPortChoices());
    FieldChanged(TField::Root);
    FieldChanged(TField::Port);
    SetProgressMax(WindowDesign::ProgressMax);
    SetProgressPosition(0);
    Dispatch([this] { FormCreate(this); });
}

TMainForm::~TMainForm()
{
    // Runs while the view and the port still exist; the port closes when
    // ComLink goes right after.
    Dispatch([this] { FormDestroy(this); });
}

void TMainForm::FormCreate(const void*)
{
    FileList = std::make_unique<TFileList>();
    FileData.reset();
}

void TMainForm::FormDestroy(const void*)
{
    FileData.reset();
    ClearFilelist();
    FileList.reset();
}

void TMainForm::Button1Click(const void*)
{
    const Text root = View.FieldText(TField::Root);
    ClearFilelist();
    FUnreachable.clear();
    View.ClearLines();
    if (root.empty())
        return;
    // A click during a download leaves the download's hourglass up.
    const bool busy = FHourglass;
    SetHourglass(true);
    try {
        FUnreachable = ScanSite(root, *FileList, {}, BuildOptions().ScanRules()).Unreachable;
    } catch (const Exception& e) {
        // A folder that is not there lists nothing, as designed, and says why.
        ClearFilelist();
        SetHourglass(busy);
        ShowBox(TBoxKind::Error, e.Message(), e.Detail());
        return;
    }
    std::vector<TListLine> lines;
    lines.reserve(FileList->size());
    // A name that hides characters or holds control bytes shows them escaped;
    // a line wider than the list shows whole in its tooltip.
    for (const auto& record : *FileList) {
        Text line = ShownText(DisplayLine(*record));
        lines.push_back({ line, line });
    }
    View.AddLines(lines);
    SetHourglass(busy);
}

void TMainForm::Button2Click(const void*)
{
    FileData.reset();
    const bool busy = FHourglass;
    SetHourglass(true);
    std::vector<std::pair<Text, Text>> refused;
    try {
        TBuiltImage built = BuildImage(*FileList, BuildOptions());
        FileData = std::move(built.Data);
        refused = std::move(built.MinifyRefused);
    } catch (const EFileDataTooLarge& e) {
        SetHourglass(busy);
        // The second line says how much is over and what makes it big.
        ShowBox(
            TBoxKind::Error, e.Detail().empty() ? e.Message() : e.Message() + "\n" + e.Detail());
        return;
    }
    SetHourglass(busy);
    // The image is as designed; the board will not serve these files.
    if (FileData && !FUnreachable.empty())
        ShowBox(
            TBoxKind::Warning, UnreachableWarning(FUnreachable), UnreachableDetail(FUnreachable));
    // Those files are in the image as written, which the user should know.
    if (FileData && !refused.empty())
        ShowBox(TBoxKind::Warning, MinifyRefusedWarning(refused), MinifyRefusedDetail(refused));
}

void TMainForm::Button3Click(const void*)
{
    // The buttons come back at every ending, a raised one included.
    struct TDownloadScope {
        TMainForm& Form;
        explicit TDownloadScope(TMainForm& form)
            : Form(form)
        {
            Form.SetButtonsEnabled(false);
        }
        ~TDownloadScope() { Form.SetButtonsEnabled(true); }
        TDownloadScope(const TDownloadScope&) = delete;
        TDownloadScope& operator=(const TDownloadScope&) = delete;
    } scope(*this);
    // The window keeps no record of its own, but a board it loads is one
    // whose record no later fast load may trust: the load forgets it.
    const Text port = View.FieldText(TField::Port);
    TBoardRecords records;
    TLoadChoice choice;
    choice.Whole = true;
    choice.Remember = false;
    TRememberedLoad load(records, BoardIdentityOf(port, FPortRoots), choice);
    try {
        load.Send(*this, ComLink, FileData.get(), port, "Test.dat");
    } catch (const EFCreateError& e) {
        // Test.dat goes to the working folder, which an unpacked program's
        // folder often is.
        if (e.UnwritableFolder().empty())
            throw;
        ThrowExplained(e, e.UnwritableFolder() + " is not writable: " + UnwritableAdvice());
    }
    if (!load.Note().empty())
        ShowBox(TBoxKind::Warning, load.Note());
}

TBuildOptions TMainForm::BuildOptions() const
{
    TBuildOptions options;
    options.Web = FOptions.Web;
    options.Minify = FOptions.Minify;
    options.Minifier = FMinifier;
    return options;
}

void TMainForm::ClearFilelist()
{
    if (FileList)
        FileList->clear();
}

void TMainForm::Click(TControl button)
{
    if (!Enabled(button))
        return;
    switch (button) {
    case TControl::Button1:
        Dispatch([this] { Button1Click(this); });
        break;
    case TControl::Button2:
        Dispatch([this] { Button2Click(this); });
        break;
    case TControl::Button3:
        Dispatch([this] { Button3Click(this); });
        break;
    default:
        break;
    }
}

void TMainForm::FieldChanged(TField field)
{
    // The fixed design cuts long folder and port names.
    View.SetTooltip(field == TField::Root ? TControl::Root : TControl::Port, View.FieldText(field));
}

void TMainForm::PortListOpens()
{
    View.SetPortChoices(PortChoices(FPortRoots));
}

bool TMainForm::Enabled(TControl button) const
{
    const bool isButton
        = button == TControl::Button1 || button == TControl::Button2 || button == TControl::Button3;
    return !isButton || !FDownloading;
}

void TMainForm::SetPortRoots(const TPortRoots& roots)
{
    FPortRoots = roots;
    ComLink.Roots = roots;
}

void TMainForm::Dispatch(const std::function<void()>& handler) noexcept
{
    const bool busy = FHourglass;
    if (const auto report = EscapedError(handler)) {
        SetHourglass(busy);
        ShowBox(TBoxKind::StandardError, StandardErrorText(report->Message), report->Detail);
    }
}

// Boxes carry names and ports as they came; none may hide in them or turn
// the text around it.
void TMainForm::ShowBox(TBoxKind kind, const Text& text, const Text& detail)
{
    View.ShowBox(kind, ShownText(text, true), ShownText(detail, true));
}

void TMainForm::ShowError(const Text& text, const Text& detail)
{
    ShowBox(TBoxKind::Error, text, detail);
}

void TMainForm::ShowInformation(const Text& text)
{
    ShowBox(TBoxKind::Information, text);
}

void TMainForm::SetHourglass(bool busy)
{
    if (busy == FHourglass)
        return;
    FHourglass = busy;
    View.SetCursor(busy ? TCursor::Hourglass : TCursor::Normal);
}

void TMainForm::SetProgressMax(int max)
{
    FProgressMax = max;
    View.SetProgressMax(max);
}

void TMainForm::SetProgressPosition(int position)
{
    FProgressPosition = position;
    View.SetProgressPosition(position);
}

void TMainForm::StepProgress()
{
    SetProgressPosition(FProgressPosition + 1);
}

void TMainForm::ProcessMessages()
{
    if (View.ProcessMessages())
        FTerminated = true;
}

void TMainForm::SetButtonsEnabled(bool enabled)
{
    FDownloading = !enabled;
    for (const TControl button : { TControl::Button1, TControl::Button2, TControl::Button3 })
        View.SetEnabled(button, enabled);
}
