#pragma once

#include "app/TPortComboBox.h"
#include "download/TComm.h"
#include "download/TDownloadHost.h"
#include "framework/TMemoryStream.h"
#include "site/TFileList.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The tool's one window: two input fields, three buttons, the file list, the
// progress bar and the serial port.
class TMainForm : public QWidget, private TDownloadHost {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Made from the design; owned by the window.
    QListWidget* DisplayList;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    TComm ComLink;
    QProgressBar* ProgressBar;
    QLineEdit* Root;
    TPortComboBox* Port;

    std::unique_ptr<TFileList> FileList; // never null between create and destroy
    std::unique_ptr<TMemoryStream> FileData; // null until a build made an image

    void FormCreate(QObject* sender);
    void FormDestroy(QObject* sender);
    void Button1Click(QObject* sender); // "Find Files"
    void Button2Click(QObject* sender); // "Build Data"
    void Button3Click(QObject* sender); // "Send Data"
    void AddDir(const Text& dirPath, const Text& webDir);
    void ClearFilelist();

    // Where the Port list and the port's explanations look at the system.
    void SetPortRoots(const TPortRoots& roots);

    // Set once the window was closed: the application is shutting down.
    bool Terminated() const override { return FTerminated; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();

    // The download's view of the window.
    void ShowError(const Text& text, const Text& detail) override;
    void ShowInformation(const Text& text) override;
    void SetHourglass(bool busy) override;
    void SetProgressMax(int max) override;
    void SetProgressPosition(int position) override;
    void StepProgress() override;
    void ProcessMessages() override;
    void SetBuildEnabled(bool enabled) override;
    void Sleep(int milliseconds) override;

    bool FTerminated = false;
    bool FHourglass = false;
};

// The one main window, set by the entry point.
extern TMainForm* MainForm;
