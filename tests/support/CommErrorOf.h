#pragma once

#include "serial/ECommError.h"
#include "support/ErrorOf.h"

// The serial error an action raises; the test fails when it raises none.
inline ECommError CommErrorOf(const std::function<void()>& action)
{
    return ErrorOf<ECommError>(action);
}
