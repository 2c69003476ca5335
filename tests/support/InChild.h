#pragma once

#include "framework/Text.h"

#include <functional>
#include <optional>
#include <sys/resource.h>

// What body returns, run in a forked child: for what the test process itself
// must not do (give up root, shrink its limits). Nothing when the child did
// not finish.
std::optional<Text> InChild(const std::function<Text()>& body);

// In a child: as root, becomes nobody (65534) for good, since root writes and
// reads everywhere; anyone else has nothing to give up. False when it failed.
bool GiveUpRoot();

// What body returns, run in a child whose files may not grow past limit
// bytes: a write beyond it fails partway with EFBIG, for root too, as on a
// full disk. "child failed" when the child did not finish.
Text WithFileSizeLimit(rlim_t limit, const std::function<Text()>& body);

// The signal that ended a forked child running body, 0 when body returned.
int EndingSignalInChild(const std::function<void()>& body);
