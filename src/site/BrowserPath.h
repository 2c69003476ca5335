#pragma once

#include "framework/Text.h"

// The path a browser sends for a web name, percent-encoded as the URL
// standard's path rules do it: C0 controls, space, '"', '#', '<', '>', '?',
// '`', '{', '}', DEL and every byte above it become %XX in upper-case hex
// ("/my page.html" → "/my%20page.html", "/café.html" → "/caf%C3%A9.html").
// A '%' stays as it is: the browser sends a typed one unchanged.
Text BrowserPath(const Text& webName);
