#pragma once

#include "framework/Text.h"

#include <cstdint>

class TMemoryStream;

// Why the bytes are no image (or EEPROM holding one) the builder could have
// made: the first problem "tavo dump" reports; empty when none.
Text ImageFault(const uint8_t* bytes, int64_t size);

// Loads a file the user names as an image, refusing one larger than any
// image can be (FileDataLimit) before reading it.
void LoadImageFile(const Text& fileName, TMemoryStream& image);

// Loads an image file the user names, as LoadImageFile does, raising "Error: FILE is not a valid
// image: FAULT" when ImageFault finds one.
void LoadValidImage(const Text& fileName, TMemoryStream& image);

// The same for a command's SOURCE, which may also be a site's folder: the
// refusal says so below it, since a page of the site is the likely mistake.
void LoadSourceImageFile(const Text& fileName, TMemoryStream& image);
