#pragma once

#include "framework/Text.h"
#include "load/FieldEscape.h"

#include <map>
#include <vector>

// The text each board's own file is made from. A field is a word in braces,
// with an optional ":N" ("{number:5}": zero-padded to 5 digits); any other
// brace stays as written, so a JSON template needs no escaping.
class TBoardTemplate {
public:
    TBoardTemplate() = default;
    explicit TBoardTemplate(const Text& text);

    // The fields it names, each once, in the order of their first use.
    std::vector<Text> Fields() const;
    // The widest padding a field is given; 0 for none.
    int Width(const Text& field) const;
    // Raises "Error: Unknown field {NAME} in FILE", with the fields there are
    // and the nearest one, for a field not in known; and "Error: Only
    // {number} takes a width" for a width on any other.
    void Check(const std::vector<Text>& known, const Text& fileName) const;
    // The text with each field's value, padded and then escaped, in its
    // place; a missing value is "". The template's own text stays as written.
    Text Render(
        const std::map<Text, Text>& values, TFieldEscape escape = TFieldEscape::AsWritten) const;
    // The bytes of the longest text: each field at its longest value's size,
    // escaped (or its width when wider).
    size_t LongestSize(const std::map<Text, size_t>& longest) const;

private:
    struct TPart {
        Text Literal; // or, with IsField, the field's name
        int Width = 0;
        bool IsField = false;
        Text Written; // as written, "{number:5}"
    };
    std::vector<TPart> FParts;
};

// value zero-padded on the left to width bytes; as it is when already as
// long.
Text Padded(const Text& value, int width);
