#pragma once

#include <memory>

class TFolderListener;

// Gives every test of this program home, state, runtime and configuration
// folders of its own, made before it starts and removed after the next one
// starts or the program ends: no test sees another's remembered boards or
// registered virtual boards, and none reaches the user's. One lives in each
// test program's main, made after gtest has read its arguments.
class TOwnFolders {
public:
    TOwnFolders();
    ~TOwnFolders();
    TOwnFolders(const TOwnFolders&) = delete;
    TOwnFolders& operator=(const TOwnFolders&) = delete;

private:
    TFolderListener* FListener; // gtest's while it is appended
};
