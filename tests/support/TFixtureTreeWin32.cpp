#include "support/TFixtureTree.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <windows.h>

// The Windows build's fixture trees: std::filesystem with UTF-8 names, since
// the narrow C calls would read names in the ANSI code page. Files are
// written through the "\\?\" form of their name, which keeps the trailing
// dots and spaces that Windows would otherwise drop.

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

bool WriteFixtureFile(const Text& path, const Text& content)
{
    std::wstring name = L"\\\\?\\" + FixturePath(path).wstring();
    for (wchar_t& c : name)
        if (c == L'/')
            c = L'\\';
    const HANDLE file = ::CreateFileW(
        name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    const bool written
        = ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &done, nullptr)
        && done == content.size();
    ::CloseHandle(file);
    return written;
}
