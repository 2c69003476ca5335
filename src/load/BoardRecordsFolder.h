#pragma once

#include "framework/Text.h"

// Where this user's state lives on this system, and the folders made on the
// way to a path; one implementation per system.

// $XDG_STATE_HOME, else ~/.local/state; %LOCALAPPDATA% on Windows. Empty
// when the environment names none.
Text UserStateFolder();

// Makes path and the folders above it that are missing; false (errno set)
// when one cannot be made.
bool MakeFolders(const Text& path);
