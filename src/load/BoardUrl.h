#pragma once

#include "framework/Text.h"

// Why url is no board address the GET can use, in plain words; empty when
// it is "http://HOST[:PORT][/PATH]" with a port from 1 to 65535. Anything
// else (another scheme, file:// above all, which would read local files as
// the board) is refused before a single path is asked for.
Text BoardUrlFault(const Text& url);
