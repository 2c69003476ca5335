/*
 * Keeps what the form sets in plain members and answers queries from them, with a default for
 * anything never set. ShowBox and ProcessMessages record the call first and then run the test's
 * hook on the same thread, so the hook finds it already noted.
 */
#include "support/TRecordingView.h"

::Text TRecordingView::FieldText(TField field) const
{
    const auto found = Fields.find(field);
    return found == Fields.end() ? ::Text() : found->second;
}

void TRecordingView::AddLines(const std::vector<TListLine>& lines)
{
    Lines.insert(Lines.end(), lines.begin(), lines.end());
}

void TRecordingView::ShowBox(TBoxKind kind, const ::Text& text, const ::Text& detail)
{
    // Indexed by TBoxKind's value; TKind has the last two the other way round, so a plain cast
    // would turn 2, Warning here, into StandardError.
    static const TKind kinds[]
        = { TKind::Error, TKind::Information, TKind::Warning, TKind::StandardError };
    Boxes.push_back({ kinds[static_cast<int>(kind)], text, detail });
    if (OnShowBox)
        OnShowBox(Boxes.back());
}

bool TRecordingView::ProcessMessages()
{
    ++Pumps;
    if (OnProcessMessages)
        OnProcessMessages();
    // Read after the hook, which may set it for this very call.
    return Terminating;
}

std::vector<::Text> TRecordingView::LineTexts() const
{
    std::vector<::Text> texts;
    for (const TListLine& line : Lines)
        texts.push_back(line.Line);
    return texts;
}

::Text TRecordingView::Tooltip(TControl control) const
{
    const auto found = Tooltips.find(control);
    return found == Tooltips.end() ? ::Text() : found->second;
}

bool TRecordingView::Enabled(TControl control) const
{
    // Holds the negated flag; a control never set counts as enabled.
    const auto found = Disabled.find(control);
    return found == Disabled.end() || !found->second;
}

std::vector<::Text> TRecordingView::PortNames() const
{
    std::vector<::Text> names;
    for (const TPortChoice& choice : PortChoices)
        names.push_back(choice.Name);
    return names;
}

std::vector<::Text> TRecordingView::PortTooltips() const
{
    std::vector<::Text> tooltips;
    for (const TPortChoice& choice : PortChoices)
        tooltips.push_back(choice.Tooltip);
    return tooltips;
}
