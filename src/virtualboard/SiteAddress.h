#pragma once

#include "framework/Text.h"
#include "virtualboard/TEeprom.h"

#include <optional>

// Where a download has put the site, as a path for the web side's address:
// the index page ("/index.html" or "/index.htm"), else "/" (the EEPROM keeps
// no file names, so no other page can be named). Nothing while the EEPROM
// holds no whole image, as after a download cut short.
std::optional<Text> DownloadedSitePath(const TEeprom& eeprom);
