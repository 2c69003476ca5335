#pragma once

#include "framework/Text.h"
#include "site/TDirectoryScan.h"

#include <memory>
#include <vector>

class TMinifier;

// How the command line builds a site's image; the defaults build the
// window's bytes, and every command that scans takes the same set.
struct TBuildOptions {
    // What a browser needs: real types, gzip bodies, folder index pages, a real
    // 404, leftovers left out.
    bool Web = false;
    // Gzip html pages too (with Web): the board then gets them as opaque bytes.
    bool GzipHtml = false;
    std::vector<Text> Exclude; // gitignore-style patterns, with or without Web
    bool Strict = false; // a file that no slot reaches fails the build
    // How many notes of each kind the scan's report is shown with; renames
    // are sought only for the unreachable files among them.
    size_t NotesShown = AllNotes;
    // With Web: bodies gzipped by a fast compressor, for a preview to serve
    // at once while the smallest ones are made.
    bool FastBodies = false;
    // With Web: html, CSS, JavaScript, SVG and JSON through the minify
    // program before compression, each body stored in the smallest of its
    // forms; through Minifier when given, which remembers its results.
    bool Minify = false;
    std::shared_ptr<TMinifier> Minifier;

    TScanRules ScanRules() const
    {
        TScanRules rules;
        rules.WebTypes = Web;
        rules.Renamed = NotesShown;
        if (Web)
            rules.Exclude.AddJunk();
        for (const Text& pattern : Exclude)
            rules.Exclude.Add(pattern);
        return rules;
    }
};
