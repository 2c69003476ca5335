#pragma once

#include "framework/Environment.h"
#include "framework/Text.h"

// Where this user's state lives, and what may hold the records trusted to say
// what a board holds: a folder of this user's alone, reached through no link.

// $XDG_STATE_HOME, else ~/.local/state; %LOCALAPPDATA% on Windows. Empty
// when the environment names none by a full path.
Text UserStateFolder(const TEnvironment& environment = ProcessVariable);
// Why UserStateFolder is empty, in this system's words ("HOME is not set").
Text NoStateFolderCause();

// Makes path and the folders above it that are missing, each for this user
// alone; false (errno set) when one cannot be made.
bool MakeFolders(const Text& path);

// Why folder may not hold records, in plain words ("it belongs to another
// user"), the folders above it counted; empty when it may, or may be made.
Text RecordsFolderProblem(const Text& folder);

// How this system names a link it refuses ("it is a symbolic link").
Text LinkProblem();
