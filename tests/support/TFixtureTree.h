#pragma once

#include "framework/Text.h"

#include <filesystem>

// A temporary directory tree for one test, removed with everything in it
// when the object goes.
class TFixtureTree {
public:
    TFixtureTree();
    ~TFixtureTree();
    TFixtureTree(const TFixtureTree&) = delete;
    TFixtureTree& operator=(const TFixtureTree&) = delete;

    // The root, without a trailing "/".
    const Text& Root() const { return FRoot; }
    Text Path(const Text& relative) const { return FRoot + "/" + relative; }

    // Writes a file (parents made as needed) and returns its full path.
    Text File(const Text& relative, const Text& content = {});
    Text Dir(const Text& relative);
    // Makes a symbolic link to target, written as given (relative targets are
    // read from the link's folder; parents made as needed); returns its path.
    Text Link(const Text& target, const Text& relative);
    // A file, or a folder with all below it.
    void Remove(const Text& relative);

private:
    Text FRoot;
};

// A name as std::filesystem takes it: its bytes on Linux, UTF-8 on Windows.
std::filesystem::path FixturePath(const Text& name);
// Writes a whole file by its full name; false when it could not.
bool WriteFixtureFile(const Text& path, const Text& content);
