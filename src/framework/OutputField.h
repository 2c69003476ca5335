#pragma once

#include "framework/Text.h"
#include "framework/TwoHexDigits.h"

// Whether bytes are well-formed UTF-8 (no overlong form, surrogate or code
// point past U+10FFFF).
bool ValidUtf8(const Text& text);

// A JSON string literal that always parses: bytes of text that is not UTF-8
// go out as the code points of the same numbers.
Text JsonString(const Text& value);
// The same, or null for an empty (unknown) value.
Text JsonStringOrNull(const Text& value);
// An error's text for a program, without the space the window's texts end in.
Text JsonErrorText(const Text& value);

// A value in "key=value" output: bare when plain, else quoted with \" \\ and
// \xNN escapes, so a script can split lines on blanks.
Text Field(const Text& value);

// A name that fills the rest of its line, as the scan prints it: quoted as
// Field quotes when it could hide a control byte or pass for another name.
Text NameField(const Text& value);

// Text as a terminal or the window may show it: control bytes, characters
// that change how text reads and bytes that are not UTF-8 become \xNN.
Text ShownText(const Text& text, bool keepNewlines = false);

// The columns text takes on a terminal: a combining mark none, a wide East
// Asian character or emoji two, any other character or stray byte one.
size_t DisplayWidth(const Text& text);
