#pragma once

#include "support/TRecordedBoxes.h"
#include "window/TMainForm.h"

#include <functional>
#include <map>
#include <vector>

// A window with no toolkit: it keeps what the form shows, shows nothing and
// never waits, so the window's behaviour runs in any test program.
class TRecordingView : public TWindowView {
public:
    using TKind = TRecordedBoxes::TKind;
    using TBox = TRecordedBoxes::TBox;

    void SetCaption(const ::Text& caption) override { Caption = caption; }
    void SetFieldText(TField field, const ::Text& text) override { Fields[field] = text; }
    ::Text FieldText(TField field) const override;
    void ClearLines() override { Lines.clear(); }
    void AddLines(const std::vector<TListLine>& lines) override;
    void SetTooltip(TControl control, const ::Text& tooltip) override
    {
        Tooltips[control] = tooltip;
    }
    void SetEnabled(TControl control, bool enabled) override { Disabled[control] = !enabled; }
    void SetProgressMax(int max) override { ProgressMax = max; }
    void SetProgressPosition(int position) override { Position = position; }
    void SetPortChoices(const std::vector<TPortChoice>& choices) override { PortChoices = choices; }
    void ShowBox(TBoxKind kind, const ::Text& text, const ::Text& detail) override;
    void SetCursor(TCursor cursor) override { Cursors.push_back(cursor); }
    bool ProcessMessages() override;

    // The lines' texts alone.
    std::vector<::Text> LineTexts() const;
    ::Text Tooltip(TControl control) const;
    bool Enabled(TControl control) const;
    // The names in the Port list, and their tooltips.
    std::vector<::Text> PortNames() const;
    std::vector<::Text> PortTooltips() const;

    // Runs inside ProcessMessages and ShowBox: what the user does while a
    // download pumps messages or a box is up.
    std::function<void()> OnProcessMessages;
    std::function<void(const TBox&)> OnShowBox;
    // What ProcessMessages answers: the application is terminating.
    bool Terminating = false;

    ::Text Caption;
    std::map<TField, ::Text> Fields;
    std::vector<TListLine> Lines;
    std::map<TControl, ::Text> Tooltips;
    std::map<TControl, bool> Disabled;
    int ProgressMax = 0;
    int Position = 0;
    std::vector<TPortChoice> PortChoices;
    std::vector<TBox> Boxes;
    std::vector<TCursor> Cursors; // every change, in order
    int Pumps = 0;
};

// The form on a recording view, and what a user does to it.
struct TRecordedWindow {
    explicit TRecordedWindow(const TWindowOptions& options = {})
        : Form(View, options)
    {
    }
    void Type(TField field, const ::Text& text)
    {
        View.SetFieldText(field, text);
        Form.FieldChanged(field);
    }
    void Click(TControl button) { Form.Click(button); }

    TRecordingView View;
    TMainForm Form;
};
