#pragma once

#include "framework/Hex2.h"
#include "framework/Text.h"

// A value as the commands print it in "key=value" output: bare when it is
// plain, otherwise in double quotes with \" \\ and \xNN escapes, so that a
// script can split a line on blanks and lists on "," and ";".
Text Field(const Text& value);
