#pragma once

#include "framework/Text.h"

#include <utility>
#include <vector>

// Each variable that names a user folder, with the folder it is given.
using TUserFolders = std::vector<std::pair<Text, Text>>;

// Makes (or keeps, when there) a home and state, runtime, configuration and
// cache folders below root (on Windows local and roaming application data
// and a profile), and names the variables that point at them: a child given
// these runs as a user of another machine would.
TUserFolders MakeUserFolders(const Text& root);

// Points this process's user folders at MakeUserFolders(root), so that
// nothing a test runs, in this process or in a child, reaches those of
// whoever runs the tests.
void PointUserFoldersAt(const Text& root);
