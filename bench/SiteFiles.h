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

// The same as hand-written sources look before a build step: indented,
// commented, names spelt out. Each parses (the minifier takes it whole);
// marker goes into a string literal of the script, for an edit to show.
Text SourceCss(size_t size);
Text SourceJs(size_t size, const Text& marker = "ready");
Text SourceSvg(size_t icons);
Text SourceJson(size_t size);
Text SourceHtml(const Text& title, bool form);
