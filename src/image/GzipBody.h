#pragma once

#include "framework/Text.h"

// Two compressors, each giving a gzip member with no name and mtime 0, the
// same on every machine, checked by decompressing it (a mismatch raises).

// A fast one, a hundredth of the slow one's time: what a build learns the
// sizes from, and stores where the slow one finds nothing smaller.
Text GzipFast(const Text& data);

// The smallest gzip member the slow compressor finds, remembered by content
// so a preview's rebuild compresses only what changed.
Text GzipBest(const Text& data);

// data decompressed from one gzip member; raises when it is not one.
Text Gunzip(const Text& gzip, size_t expectedSize);
