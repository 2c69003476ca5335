#pragma once

#include "framework/Text.h"

#include <functional>
#include <sys/resource.h>

// What body returns, run in a child process whose files may not grow past
// limit bytes: a write beyond it fails partway with EFBIG, for root too, as
// on a full disk. "child failed" when the child did not finish.
Text WithFileSizeLimit(rlim_t limit, const std::function<Text()>& body);
