#include "cli/SecondsOption.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <sstream>

CLI::Validator SecondsBetween(double min, double max)
{
    std::ostringstream description; // as CLI::Range describes itself
    description << "FLOAT in [" << min << " - " << max << "]";
    std::ostringstream range;
    range << min << " to " << max;
    return CLI::Validator(
        [min, max, range = range.str()](std::string& input) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(input.c_str(), &end);
            if (input.empty() || end != input.c_str() + input.size() || !std::isfinite(value)
                || value < min || value > max)
                return "must be a number of seconds from " + range + ", not " + input;
            return {};
        },
        description.str());
}

std::chrono::milliseconds Milliseconds(double seconds)
{
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}
