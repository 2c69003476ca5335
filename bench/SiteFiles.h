#pragma once

#include "framework/Text.h"

// Real-looking front-end files of about size bytes, the same on every run.
Text Word();
Text Css(size_t size);
Text Js(size_t size);
Text Svg(size_t size);
Text Json(size_t size);
Text Html(const Text& title);
Text Noise(size_t size);
