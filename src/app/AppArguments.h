#pragma once

#include <optional>
#include <ostream>

// tavosend's own command line, read before the window system starts so that
// --help and --version work without a display. Returns the exit status when
// the arguments are answered here (help, version, a mistake), or nothing when
// the window is to open. Qt's own options pass through untouched.
std::optional<int> AnswerArguments(
    int argc, const char* const* argv, std::ostream& out, std::ostream& err);
