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
    if (builds)
        command
            .add_flag("--minify", flags.Build.Minify,
                "with --web, html, CSS, JavaScript, SVG and JSON through the minify program "
                "before gzip, each stored in the smallest of its forms; <!--# comments and "
                "%NAME% placeholders stay as they are")
            ->needs(web);
    command.add_option("--exclude", flags.Build.Exclude,
        "leave out files matching a gitignore-style PATTERN (*.bak, drafts/, /notes.txt); "
        "repeatable");
    if (builds)
        command.add_flag("--strict", flags.Build.Strict,
            "fail when a file shares its slot with a later one and so is never served "
            "(a build or send then writes nothing)");
    // Without -v each kind of note shows a few lines: a tree of thousands
    // must not flood the terminal, nor seek a rename for each file.
    flags.Build.NotesShown = NotesShown;
    command.add_flag_callback(
        "-v,--verbose",
        [&flags] {
            flags.Verbose = true;
            flags.Build.NotesShown = AllNotes;
        },
        "name each file left out, and every file each kind of note is about");
}
