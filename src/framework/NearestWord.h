#pragma once

#include "framework/Text.h"

#include <vector>

// The known word a mistyped one most likely meant, for "did you mean";
// empty when none is close enough to be a good guess.
Text NearestWord(const Text& word, const std::vector<Text>& known);
