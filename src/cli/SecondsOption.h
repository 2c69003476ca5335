#pragma once

#include <chrono>

namespace CLI {
class Validator;
}

// Checks an option that gives a time in seconds: a finite number from min to
// max. strtod takes "nan", "inf" and "1e999" as numbers, and a range check
// lets "nan" through, which then overflows the conversion to milliseconds.
CLI::Validator SecondsBetween(double min, double max);

// A checked option's value in whole milliseconds.
std::chrono::milliseconds Milliseconds(double seconds);
