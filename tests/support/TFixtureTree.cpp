#include "support/TFixtureTree.h"

#include <stdexcept>

// What a tree holds, alike on every system; making and removing the tree
// itself, and its links, is in TFixtureTreePosix.cpp and TFixtureTreeWin32.cpp.

namespace fs = std::filesystem;

Text TFixtureTree::File(const Text& relative, const Text& content)
{
    const Text path = Path(relative);
    std::error_code ignored; // a folder that cannot be made fails the write
    fs::create_directories(FixturePath(path).parent_path(), ignored);
    if (!WriteFixtureFile(path, content))
        throw std::runtime_error("cannot write " + path);
    return path;
}

Text TFixtureTree::Dir(const Text& relative)
{
    const Text path = Path(relative);
    std::error_code ignored;
    fs::create_directories(FixturePath(path), ignored);
    return path;
}

void TFixtureTree::Remove(const Text& relative)
{
    std::error_code ignored;
    fs::remove_all(FixturePath(Path(relative)), ignored);
}
