/*
 * Replaces the program's message boxes with a recorder for the object's lifetime. The constructor
 * installs it and keeps what it displaced, the overrides append to Boxes in call order, and the
 * destructor puts the displaced one back.
 */
#pragma once

#include "framework/MessageBoxes.h"

#include <ostream>
#include <vector>

// Stands in for the boxes while it lives and records what they would show.
class TRecordedBoxes : public TMessageBoxes {
public:
    enum class TKind { Error, Information, StandardError, Warning };
    struct TBox {
        TKind Kind;
        ::Text Message;
        ::Text Detail {}; // the explanation below the message
        bool operator==(const TBox&) const = default;
        friend void PrintTo(const TBox& box, std::ostream* os)
        {
            // In TKind's order, since the kind's value is the index.
            static const char* const kinds[] = { "Error", "Information", "StandardError", "Warning" };
            *os << kinds[static_cast<int>(box.Kind)] << " \"" << box.Message << "\"";
            if (!box.Detail.empty())
                *os << " / \"" << box.Detail << "\"";
        }
    };

    TRecordedBoxes()
        : FPrevious(SetMessageBoxes(this))
    {
    }
    // Nested recorders must go last made first, so that each puts back one still alive.
    ~TRecordedBoxes() override { SetMessageBoxes(FPrevious); }

    void MessageDlg(TMsgDlgType type, const ::Text& text, const ::Text& detail) override
    {
        // Every type other than Error is recorded as Information.
        Boxes.push_back(
            { type == TMsgDlgType::Error ? TKind::Error : TKind::Information, text, detail });
    }
    void StandardErrorBox(const ::Text& text, const ::Text& detail) override
    {
        Boxes.push_back({ TKind::StandardError, text, detail });
    }

    std::vector<TBox> Boxes;

private:
    TMessageBoxes* FPrevious;
};
