#pragma once

#include "protocol/TDownloadHost.h"

// A download's window that shows nothing and really pauses.
class TQuietHost : public TDownloadHost {
public:
    void ShowError(const Text& text, const Text&) override { Errors += text + "\n"; }

    Text Errors;
};
