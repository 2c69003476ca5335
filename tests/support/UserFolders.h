#pragma once

#include "framework/Text.h"

// Points this process's home and its state, runtime, configuration and cache
// folders (on Windows its local and roaming application data and profile)
// at new folders below root, so that nothing a test runs, in this process or
// in a child, reaches those of whoever runs the tests.
void PointUserFoldersAt(const Text& root);

// While it lives, this process's state folder is another one (as on another
// machine), then the test's own again. Linux only, as the tests that use it.
class TOtherStateFolder {
public:
    explicit TOtherStateFolder(const Text& folder);
    ~TOtherStateFolder();
    TOtherStateFolder(const TOtherStateFolder&) = delete;
    TOtherStateFolder& operator=(const TOtherStateFolder&) = delete;

private:
    Text FOwn;
};
