#pragma once

#include "framework/Text.h"

// The smallest gzip member of data that the compressor finds, the same on
// every machine: no name, mtime 0. Each result is checked by decompressing
// it (a mismatch raises), and remembered by content for the process's
// next build, so a preview that rebuilds compresses only what changed.
Text GzipBest(const Text& data);

// A gzip member of data made quickly (libdeflate), larger than GzipBest's;
// checked the same way.
Text GzipFast(const Text& data);

// data decompressed from one gzip member; raises when it is not one.
Text Gunzip(const Text& gzip, size_t expectedSize);
