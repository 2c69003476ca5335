#pragma once

#include "framework/Text.h"

#include <vector>

// Running virtual boards link their device in a folder of this user's, so
// port lists, "--port auto" and a station find them.

// $XDG_RUNTIME_DIR/tavo/boards, else /tmp/tavo-UID/boards; empty on a
// system where no virtual board runs.
Text BoardRegistryFolder();

struct TRegisteredBoard {
    Text Device; // the board's pseudo-terminal
    int Pid = 0; // the process that runs it
    Text Entry; // its link in the folder: stays the same while the board runs
    // Which board it is, as it published it: its EEPROM file's, or one of
    // this run alone. Empty when it published none.
    Text Identity;
};

// The boards registered in folder, oldest first; a killed board's link (its
// process gone or no longer holding this user's device) is removed.
std::vector<TRegisteredBoard> RegisteredBoards(const Text& folder);

// One board's link in folder while the object lives; when the folder cannot
// be made or is not this user's alone, Problem() says why. Its identity,
// when given, goes beside it: a link named as it with ".id", whose target is
// the identity's text.
class TBoardRegistration {
public:
    TBoardRegistration(const Text& folder, const Text& device, const Text& identity = {});
    ~TBoardRegistration();
    TBoardRegistration(const TBoardRegistration&) = delete;
    TBoardRegistration& operator=(const TBoardRegistration&) = delete;

    const Text& Problem() const { return FProblem; }

private:
    Text FEntry;
    Text FProblem;
};
