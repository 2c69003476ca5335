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

namespace {

fs::path PathOf(const Text& text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

} // namespace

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
    fs::remove_all(PathOf(FRoot), ignored);
}

Text TFixtureTree::File(const Text& relative, const Text& content)
{
    const Text path = Path(relative);
    fs::create_directories(PathOf(path).parent_path());
    std::wstring name = L"\\\\?\\" + PathOf(path).wstring();
    for (wchar_t& c : name)
        if (c == L'/')
            c = L'\\';
    const HANDLE file = ::CreateFileW(
        name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot write " + path);
    DWORD done = 0;
    const bool written
        = ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &done, nullptr)
        && done == content.size();
    ::CloseHandle(file);
    if (!written)
        throw std::runtime_error("cannot write " + path);
    return path;
}

Text TFixtureTree::Dir(const Text& relative)
{
    const Text path = Path(relative);
    fs::create_directories(PathOf(path));
    return path;
}

void TFixtureTree::Remove(const Text& relative)
{
    std::error_code ignored;
    fs::remove(PathOf(Path(relative)), ignored);
}

Text TFixtureTree::Link(const Text& target, const Text& relative)
{
    const Text path = Path(relative);
    fs::create_directories(PathOf(path).parent_path());
    fs::create_symlink(PathOf(target), PathOf(path));
    return path;
}
