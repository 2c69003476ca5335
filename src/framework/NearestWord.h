#pragma once

#include "framework/Text.h"

#include <vector>

// The known word a mistyped one most likely meant, for "did you mean": the
// closest within two edits (a swap of neighbours counts as one), or the only
// word it begins. Leading dashes are compared too but not counted as the
// word's length, so "-z" is too short to be near "-o". Empty when none is
// close enough to be a good guess.
Text NearestWord(const Text& word, const std::vector<Text>& known);
