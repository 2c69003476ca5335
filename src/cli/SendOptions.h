#pragma once

#include "cli/PageFlags.h"
#include "cli/PerBoardFlags.h"
#include "cli/SiteFlags.h"
#include "framework/Text.h"

#include <vector>

// What "tavo send" was asked.
struct TSendOptions {
    Text Source;
    std::vector<Text> Ports;
    Text SaveAs;
    TPageFlags Pages;
    Text Since;
    bool KeepLayout = false;
    Text VerifyUrl; // checked after a complete download when given, and remembered
    TSiteFlags Site;
    bool Json = false;
    bool Quiet = false;
    TPerBoardFlags Own;
};

// The value of --since that names the board's record rather than a file.
constexpr const char* SinceLastName = "last";
