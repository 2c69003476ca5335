#pragma once

#include <string>

// Texts are 8-bit byte strings end to end: file names, web names, messages.
// Convert to a display string only at the window's edge.
using Text = std::string;
