#pragma once

#include <functional>
#include <stdexcept>

// Leaves a test that expected an error when none came: there is no error to
// give back, and gtest reports the escape as the test's failure.
class ENothingRaised : public std::logic_error {
public:
    ENothingRaised()
        : std::logic_error("the action raised no error where one was expected")
    {
    }
};

// The error of type TError that action raises, for a test to read its message,
// detail or fault. Any other exception goes on to the test, which fails.
template <class TError> TError ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TError& error) {
        return error;
    }
    throw ENothingRaised();
}
