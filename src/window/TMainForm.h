#pragma once

#include "framework/TMemoryStream.h"
#include "image/TBuildOptions.h"
#include "protocol/TDownloadHost.h"
#include "serial/TComm.h"
#include "site/TFileList.h"
#include "site/TScanReport.h"
#include "window/TWindowView.h"

#include <functional>
#include <memory>

class TMinifier;

// How the window was started: with --web it builds the browser's image.
struct TWindowOptions {
    bool Web = false;
    bool Minify = false; // with Web: through the minify program, as tavo build --minify
};

// The tool's one window as it behaves, whatever draws it: the view draws and
// hands actions here; the form holds the data and decides what shows.
class TMainForm : private TDownloadHost {
public:
    // Fills the view's controls with the design's content and runs FormCreate.
    explicit TMainForm(TWindowView& view, const TWindowOptions& options = {});
    // Runs FormDestroy while the view and the port still exist.
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    TComm ComLink;
    std::unique_ptr<TFileList> FileList; // never null between create and destroy
    std::unique_ptr<TMemoryStream> FileData; // null until a build made an image

    // The handlers; the sender is ignored.
    void FormCreate(const void* sender);
    void FormDestroy(const void* sender);
    void Button1Click(const void* sender); // "Find Files"
    void Button2Click(const void* sender); // "Build Data"
    void Button3Click(const void* sender); // "Send Data"
    void ClearFilelist();

    // What the view calls. A click's escaped exception shows in the standard
    // error box; a disabled button's click is ignored, and during a download
    // all three are.
    void Click(TControl button);
    // The user changed a field: its tooltip follows its text.
    void FieldChanged(TField field);
    // The Port list is about to open: the ports found now join the fixed ones.
    void PortListOpens();
    // The user closed the window: a download ends after its current page.
    void CloseRequested() { FTerminated = true; }

    bool Terminated() const override { return FTerminated; }
    bool Enabled(TControl button) const;
    int ProgressMax() const { return FProgressMax; }
    bool Web() const { return FOptions.Web; }

    // Where the Port list and the port's explanations look at the system.
    void SetPortRoots(const TPortRoots& roots);

private:
    // The window's image, or the browser's with --web.
    TBuildOptions BuildOptions() const;
    void Dispatch(const std::function<void()>& handler) noexcept;
    void ShowBox(TBoxKind kind, const Text& text, const Text& detail = {});
    void SetButtonsEnabled(bool enabled);

    // The download's view of the window.
    void ShowError(const Text& text, const Text& detail) override;
    void ShowInformation(const Text& text) override;
    void SetHourglass(bool busy) override;
    void SetProgressMax(int max) override;
    void SetProgressPosition(int position) override;
    void StepProgress() override;
    void ProcessMessages() override;

    TWindowView& View;
    TWindowOptions FOptions;
    // With Minify, one for the window's life: a build again runs the
    // program only on what changed.
    std::shared_ptr<TMinifier> FMinifier;
    TPortRoots FPortRoots;
    std::vector<TUnreachable> FUnreachable; // of the last Find Files
    bool FTerminated = false;
    bool FHourglass = false;
    bool FDownloading = false;
    int FProgressMax = 0;
    int FProgressPosition = 0;
};

// The one main window, set by the entry point.
extern TMainForm* MainForm;
