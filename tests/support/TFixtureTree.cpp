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

void MakeParents(const Text& path)
{
    for (size_t slash = path.find('/', 1); slash != Text::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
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

Text TFixtureTree::File(const Text& relative, const Text& content)
{
    const Text path = Path(relative);
    MakeParents(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

Text TFixtureTree::Dir(const Text& relative)
{
    const Text path = Path(relative);
    MakeParents(path + "/");
    return path;
}

Text TFixtureTree::Link(const Text& target, const Text& relative)
{
    const Text path = Path(relative);
    MakeParents(path);
    if (::symlink(target.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot link " + path);
    return path;
}

void TFixtureTree::Remove(const Text& relative)
{
    ::nftw(Path(relative).c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}
