#pragma once

#include <chrono>

namespace CLI {
class Validator;
}

// Checks a time in seconds: a finite number from min to max (strtod takes
// "nan" and "inf", which a plain range check lets through).
CLI::Validator SecondsBetween(double min, double max);

// A checked option's value in whole milliseconds.
std::chrono::milliseconds Milliseconds(double seconds);
