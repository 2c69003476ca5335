#pragma once

#include "qt/TPortComboBox.h"
#include "window/TMainForm.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The window drawn with Qt widgets: it places the design's controls, hands
// clicks and edits to its TMainForm and shows what the form asks.
class TQtWindow : public QWidget, public TWindowView {
    Q_OBJECT

public:
    explicit TQtWindow(const TWindowOptions& options = {}, QWidget* parent = nullptr);
    ~TQtWindow() override;

    TMainForm& Form() { return *FForm; }

    // Made from the design; owned by the window.
    QListWidget* DisplayList;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QProgressBar* ProgressBar;
    QLineEdit* Root;
    TPortComboBox* Port;

    void SetCaption(const Text& caption) override;
    void SetFieldText(TField field, const Text& text) override;
    Text FieldText(TField field) const override;
    void ClearLines() override;
    void AddLines(const std::vector<TListLine>& lines) override;
    void SetTooltip(TControl control, const Text& tooltip) override;
    void SetEnabled(TControl control, bool enabled) override;
    void SetProgressMax(int max) override;
    void SetProgressPosition(int position) override;
    void SetPortChoices(const std::vector<TPortChoice>& choices) override;
    void ShowBox(TBoxKind kind, const Text& text, const Text& detail) override;
    void SetCursor(TCursor cursor) override;
    bool ProcessMessages() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    QWidget* Control(TControl control) const;

    std::unique_ptr<TMainForm> FForm;
    bool FClosed = false;
    bool FHourglass = false;
};
