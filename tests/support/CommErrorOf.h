#pragma once

#include "download/ECommError.h"

#include <functional>
#include <gtest/gtest.h>

// The serial error an action raises; a test failure when it raises none.
inline ECommError CommErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ECommError& error) {
        return error;
    }
    ADD_FAILURE() << "no ECommError";
    return ECommError(TCommFault::Read, 0);
}
