#pragma once

#include "framework/Text.h"

#include <vector>

// Running virtual boards put a link to their device in a folder of this
// user's, so that port lists, "--port auto" and a loading station find them
// without being told the device; each removes its link when it ends.

// $XDG_RUNTIME_DIR/tavo/boards, else /tmp/tavo-UID/boards; empty on a
// system where no virtual board runs.
Text BoardRegistryFolder();

struct TRegisteredBoard {
    Text Device; // the board's pseudo-terminal
    int Pid = 0; // the process that runs it
    Text Entry; // its link in the folder: stays the same while the board runs
};

// The boards registered in folder, oldest first. A link whose process is
// gone, whose device is no more or not this user's, or whose process does
// not hold its device open is a killed board's: it is removed.
std::vector<TRegisteredBoard> RegisteredBoards(const Text& folder);

// One board's link in folder, for as long as the object lives. An empty
// folder registers nothing. A folder that cannot be made, or one that is not
// this user's alone, leaves the board unregistered: Problem() says why.
class TBoardRegistration {
public:
    TBoardRegistration(const Text& folder, const Text& device);
    ~TBoardRegistration();
    TBoardRegistration(const TBoardRegistration&) = delete;
    TBoardRegistration& operator=(const TBoardRegistration&) = delete;

    const Text& Problem() const { return FProblem; }

private:
    Text FEntry;
    Text FProblem;
};
