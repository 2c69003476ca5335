#pragma once

#include "framework/Text.h"

// How a field's value is written into a board's own file, so that a value
// from outside (a list's column, a port's name) stays a value and never
// changes the file's structure.
enum class TFieldEscape {
    AsWritten, // any other type: the value's bytes as they are
    Json, // .json: as inside a JSON string
    Html, // .html, .htm, .xhtml: & < > " ' as character references
};

// The escaping the file's web name calls for, by its extension in any case.
TFieldEscape FieldEscapeOf(const Text& webName);

Text EscapedValue(const Text& value, TFieldEscape escape);
