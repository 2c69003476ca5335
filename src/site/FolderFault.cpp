#include "site/FolderFault.h"

#include "framework/Exception.h"
#include "framework/FileAccess.h"
#include "framework/NearestWord.h"
#include "framework/OutputField.h"
#include "framework/Paths.h"
#include "framework/TDirectorySearch.h"

#include <cerrno>
#include <vector>

namespace {

// path with its last part named name instead, as the user would type it.
Text NearFolder(const Text& path)
{
    Text trimmed = path;
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.pop_back();
    const Text last(BaseName(trimmed));
    if (last.empty() || last == "." || last == "..")
        return {};
    const Text parent = trimmed.substr(0, trimmed.size() - last.size());
    TDirectorySearch search(parent.empty() ? Text(".") : parent);
    std::vector<Text> folders;
    TSearchRec rec;
    while (search.FindNext(rec))
        if (rec.IsDirectory)
            folders.push_back(rec.Name);
    const Text near = NearestWord(last, folders);
    return near.empty() ? Text() : parent + near;
}

} // namespace

Text FolderFault(const Text& path, int error)
{
    if (error == ENOENT) {
        const Text near = NearFolder(path);
        return "no such folder"
            + (near.empty() ? Text() : "; did you mean " + NameField(near) + "?");
    }
    if (error == ENOTDIR && KindOfPath(path) == TPathKind::File)
        return "it is a file, not a folder";
    // The system's "File name too long" would blame a name that is fine.
    if (error == ENAMETOOLONG)
        return "its path is longer than the system allows";
    return SystemErrorText(error);
}

void ThrowUnreadableFolder(const Text& path, int error)
{
    ThrowExplained(
        Exception("Error: Cannot read folder " + ShownPath(path)), FolderFault(path, error));
}
