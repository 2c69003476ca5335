#include "site/IndexAliases.h"

#include <array>

namespace {

// The folder part of an index page's web name ("/about/"), empty when the
// name is no index page of the given name.
Text FolderOfIndex(const Text& webName, const Text& indexName)
{
    const size_t slash = webName.rfind('/');
    if (slash == Text::npos || webName.compare(slash + 1, Text::npos, indexName) != 0)
        return {};
    return webName.substr(0, slash + 1);
}

} // namespace

std::vector<TIndexAlias> IndexAliases(const TFileList& list)
{
    std::array<bool, 256> taken {};
    for (const auto& record : list)
        taken[record->Reference] = true;
    std::vector<TIndexAlias> aliases;
    // index.html first, so it wins over an index.htm beside it.
    for (const char* indexName : { "index.html", "index.htm" })
        for (size_t i = 0; i < list.size(); ++i) {
            const Text folder = FolderOfIndex(list[i]->Path, indexName);
            if (folder.empty())
                continue;
            const uint8_t slot = TFileRecord::Filename2Reference(folder);
            if (taken[slot])
                continue;
            taken[slot] = true;
            aliases.push_back({ slot, i, folder });
        }
    return aliases;
}
