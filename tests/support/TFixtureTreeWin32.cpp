#include "support/TFixtureTree.h"

#include "support/WaitUntil.h"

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

namespace {

// Wine's name on the Unix side for a Windows path; empty on Windows itself.
std::string UnixName(const fs::path& path)
{
    using TUnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<TUnixName>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    char* name = unixName ? unixName(path.wstring().c_str()) : nullptr;
    if (!name)
        return {};
    std::string copy = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return copy;
}

bool IsLink(const fs::path& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.wstring().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace

// Wine 8 answers CreateSymbolicLinkW with success and makes nothing. There
// a Unix link, which Wine shows as a reparse point, is made by ln: Wine
// starts a Unix program as it would a Windows one.
Text TFixtureTree::Link(const Text& target, const Text& relative)
{
    const Text path = Path(relative);
    std::error_code ignored; // a folder that cannot be made fails the link
    fs::create_directories(FixturePath(path).parent_path(), ignored);
    const fs::path to = FixturePath(target);
    const fs::path at = FixturePath(path);
    const DWORD kind = fs::is_directory(to) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    ::CreateSymbolicLinkW(at.wstring().c_str(), to.wstring().c_str(),
        kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const std::string unixTo = UnixName(to);
    const std::string unixAt = UnixName(at);
    if (!IsLink(at) && !unixTo.empty() && !unixAt.empty()) {
        std::wstring command
            = fs::path("/bin/ln -s \"" + unixTo + "\" \"" + unixAt + "\"").wstring();
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process {};
        // The handle of a Unix program does not tell when it ends: the
        // link is waited for.
        if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                &startup, &process)) {
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
            WaitUntil([&] { return IsLink(at); });
        }
    }
    if (!IsLink(at))
        throw std::runtime_error("cannot make the link " + path);
    return path;
}
