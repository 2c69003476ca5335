#pragma once

#include "framework/Hex2.h"
#include "framework/Text.h"

// A value as the commands print it in "key=value" output: bare when it is
// plain, otherwise in double quotes with \" \\ and \xNN escapes, so that a
// script can split a line on blanks and lists on "," and ";".
Text Field(const Text& value);

// A name that fills the rest of its line, as the scan's list prints it: bare
// when it is UTF-8 text without control characters, blanks at either end or
// a leading '"', otherwise quoted as Field quotes. One name then stays one
// line, and no control byte reaches a terminal.
Text NameField(const Text& value);
