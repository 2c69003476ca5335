#include "support/TFixtureTree.h"

#include <filesystem>
#include <random>
#include <stdexcept>

// The Windows build's fixture trees: std::filesystem with UTF-8 names, since
// the narrow C calls would read names in the ANSI code page.

namespace fs = std::filesystem;

fs::path FixturePath(const Text& name)
{
    return fs::path(std::u8string(name.begin(), name.end()));
}

TFixtureTree::TFixtureTree()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path root
            = fs::temp_directory_path() / ("tavo-test-" + std::to_string(random() % 1000000000U));
        if (fs::create_directory(root)) {
            const std::u8string name = root.generic_u8string();
            FRoot.assign(name.begin(), name.end());
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

TFixtureTree::~TFixtureTree()
{
    std::error_code ignored;
    fs::remove_all(FixturePath(FRoot), ignored);
}
