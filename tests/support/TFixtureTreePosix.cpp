#include "support/TFixtureTree.h"

#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

} // namespace

TFixtureTree::TFixtureTree()
{
    const char* tmp = std::getenv("TMPDIR");
    Text pattern = Text(tmp && *tmp ? tmp : "/tmp") + "/tavo-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    FRoot = pattern;
}

TFixtureTree::~TFixtureTree()
{
    // Give back read/search rights first so that a test's locked directory goes too.
    ::nftw(
        FRoot.c_str(),
        [](const char* p, const struct stat* st, int type, struct FTW*) {
            if (type == FTW_D || type == FTW_DNR)
                ::chmod(p, st->st_mode | 0700);
            return 0;
        },
        16, FTW_PHYS);
    ::nftw(FRoot.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

Text TFixtureTree::Link(const Text& target, const Text& relative)
{
    const Text path = Path(relative);
    std::error_code ignored; // a folder that cannot be made fails the link
    std::filesystem::create_directories(FixturePath(path).parent_path(), ignored);
    std::filesystem::create_symlink(FixturePath(target), FixturePath(path));
    return path;
}

std::filesystem::path FixturePath(const Text& name)
{
    return name; // the bytes as they are
}

bool WriteFixtureFile(const Text& path, const Text& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
}
