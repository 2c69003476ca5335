#pragma once

#include "framework/Text.h"

#include <cstddef>

// A chain of folders below parent, each level's name long enough that the
// bottom one's path exceeds PATH_MAX, with a file "deep.htm" at the bottom.
// Made and removed relative to each level's descriptor, since no call can
// name the bottom by its path; removed with everything in it when the
// object goes.
class TDeepFolder {
public:
    explicit TDeepFolder(const Text& parent);
    ~TDeepFolder();
    TDeepFolder(const TDeepFolder&) = delete;
    TDeepFolder& operator=(const TDeepFolder&) = delete;

    // The top level's path; the levels below it are all named Level().
    Text Top() const { return FParent + "/" + Level(); }
    static Text Level() { return Text(200, 'd'); }

private:
    Text FParent;
    size_t FDepth = 0;
};
