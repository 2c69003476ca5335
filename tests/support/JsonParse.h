#pragma once

#include "framework/Text.h"

#include <map>
#include <optional>
#include <vector>

// A JSON value as a strict reader sees it; strings decoded to code points.
struct TJsonValue {
    enum class TKind { Null, Bool, Number, String, Array, Object } Kind = TKind::Null;
    std::u32string String; // also a number's text, as code points
    std::vector<TJsonValue> Items;
    std::map<Text, TJsonValue> Members; // keys kept as UTF-8
};

// The one value the text holds (blanks around it allowed), or nothing when
// it is not JSON: a stray byte, a control character in a string, a bad
// escape or a lone surrogate, text after the value.
std::optional<TJsonValue> ParseJson(const Text& text);
