#pragma once

#include "framework/Text.h"

// Why url is no "http://HOST[:PORT][/PATH]" board address, in plain words;
// file:// above all is refused, as it would read local files.
Text BoardUrlFault(const Text& url);
