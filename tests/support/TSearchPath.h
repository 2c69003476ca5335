#pragma once

#include "framework/Text.h"

// While it lives, PATH names only folder, so a program is found there or
// not at all; then PATH is as it was.
class TSearchPath {
public:
    explicit TSearchPath(const Text& folder);
    ~TSearchPath();
    TSearchPath(const TSearchPath&) = delete;
    TSearchPath& operator=(const TSearchPath&) = delete;

private:
    Text FOld;
};
