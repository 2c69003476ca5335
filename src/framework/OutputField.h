#pragma once

#include "framework/Text.h"
#include "framework/TwoHexDigits.h"

// Whether bytes are well-formed UTF-8: no stray continuation byte, cut
// sequence, overlong form, surrogate (U+D800..U+DFFF) or code point past
// U+10FFFF.
bool ValidUtf8(const Text& text);

// A JSON string literal. " and \ take a backslash, control bytes go out as
// \u00XX; when the value is not well-formed UTF-8, so does every byte from
// 0x80 up, as the code point of the same number, so the output always parses.
Text JsonString(const Text& value);
// The same, or null for an empty (unknown) value.
Text JsonStringOrNull(const Text& value);

// A value as the commands print it in "key=value" output: bare when it is
// plain, otherwise in double quotes with \" \\ and \xNN escapes, so that a
// script can split a line on blanks and lists on "," and ";".
Text Field(const Text& value);

// A name that fills the rest of its line, as the scan's list prints it: bare
// when it is UTF-8 text without control or hiding characters (see
// ShownText), blanks at either end or a leading '"', otherwise quoted as
// Field quotes (every byte from 0x7F up as \xNN). One name then stays one
// line, no control byte reaches a terminal, and a name cannot pass for
// another: "/\xE2\x80\xAElmth.exe", not a name that reads "exe.html".
Text NameField(const Text& value);

// A name among a line's key=value fields: as NameField shows it ("café"
// bare) while it holds no blank, else quoted as Field, so the line still
// splits on blanks.
Text WordField(const Text& value);

// Text as a terminal or the window may show it: every byte of a control
// character (C0, DEL, C1; a newline only when keepNewlines is false), of a
// character that changes how the text around it reads (bidi embeddings,
// overrides, isolates and marks, zero-width characters, the line and
// paragraph separators, the byte order mark and other invisible format
// characters) and every byte that is not part of well-formed UTF-8 becomes
// \xNN (two upper-case hex digits); all else stays as it is, so ordinary
// text comes back unchanged. The result holds nothing it would escape, so
// escaping twice gives what escaping once gives.
Text ShownText(const Text& text, bool keepNewlines = false);

// The columns text takes on a terminal, so that columns line up: a
// character counts once whatever its bytes, a combining mark not at all, a
// wide East Asian character or emoji twice; a byte outside UTF-8 once.
size_t DisplayWidth(const Text& text);
