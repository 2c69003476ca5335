#pragma once

#include "framework/Text.h"

// Where this user's state lives on this system and what the records folder
// must be, one implementation per system (its files are StateFile's). A
// record is trusted to say what a board holds, so nothing else may change
// it: the folder must be this user's and closed to others' changes, and no
// file in it is reached through a link (or, on Windows, a reparse point).

// $XDG_STATE_HOME, else ~/.local/state; %LOCALAPPDATA% on Windows. Empty
// when the environment names none.
Text UserStateFolder();

// Makes path and the folders above it that are missing, each for this user
// alone; false (errno set) when one cannot be made.
bool MakeFolders(const Text& path);

// Why folder may not hold records, in plain words ("it belongs to another
// user"); empty when it may, or when it does not exist.
Text RecordsFolderProblem(const Text& folder);

// How this system names a link it refuses ("it is a symbolic link").
Text LinkProblem();
