#pragma once

#include "framework/Text.h"
#include "virtualboard/TEeprom.h"

#include <optional>

// The path of the site a download left: its index page, else "/" (the
// EEPROM keeps no names); nothing while the EEPROM holds no whole image.
std::optional<Text> DownloadedSitePath(const TEeprom& eeprom);
