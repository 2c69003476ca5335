#include "cli/SiteFlags.h"

#include <CLI/CLI.hpp>

void AddSiteFlags(CLI::App& command, TSiteFlags& flags, bool builds)
{
    CLI::Option* web = command.add_flag("--web", flags.Build.Web,
        "build for a browser: real Content-Types, compressible files stored gzipped, "
        "/ and /DIR/ answered with their index.html, status 404 for missing paths, editor "
        "and system leftovers (*~, .*.swp, .DS_Store, Thumbs.db, ...) left out");
    if (builds)
        command
            .add_flag("--gzip-html", flags.Build.GzipHtml,
                "with --web, gzip html pages too; the board then gets them as opaque bytes "
                "and cannot treat them as pages")
            ->needs(web);
    command.add_option("--exclude", flags.Build.Exclude,
        "leave out files matching a gitignore-style PATTERN (*.bak, drafts/, /notes.txt); "
        "repeatable");
    if (builds)
        command.add_flag("--strict", flags.Build.Strict,
            "fail, writing nothing, when a file shares its slot with a later one and so is "
            "never served");
    command.add_flag("-v,--verbose", flags.Verbose, "name each file left out");
}
