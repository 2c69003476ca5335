#pragma once

#include "framework/Text.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>

// The minify program's word for a content type ("html", "css", "js", "svg",
// "json"); empty for a type it is not given.
Text MinifyType(const Text& contentType);

// Whether a minified html page keeps, byte for byte and in order, what the
// board's page parser may look for: comments beginning "<!--#" and %NAME%
// placeholders.
bool KeepsPageMarks(const Text& original, const Text& minified);

// What the minifier made of one body.
struct TMinified {
    bool Refused = false; // kept as it is: Why says, in a line, what was wrong
    Text Body;
    Text Why;
};

// Runs the minify program on bodies, remembering each result by type and
// content, so that a preview's rebuild runs it only on what changed. Safe
// to share between threads.
class TMinifier {
public:
    // The minified form of body of a content type that MinifyType names.
    TMinified Minify(const Text& body, const Text& contentType);

private:
    std::mutex FLock;
    std::unordered_map<Text, TMinified> FResults; // by type, NUL, content
    size_t FBytes = 0;
};

// Whether the minify program can be run here.
bool MinifierRuns();

// "--minify needs the minify program: install the minify package (apt
// install minify)", in this system's words.
Text MinifierMissing();

// Raises, before anything is built, when the minify program cannot be run:
// "Error: " and MinifierMissing().
void CheckMinifier();
