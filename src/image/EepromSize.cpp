/*
 * Turns a typed size into bytes through a row of tests. LeadingNumber splits the number from what
 * follows it, ReadEepromSize scales or rejects by that suffix, then checks block size and range.
 * The first test that fails sets fault and returns none; on success fault is left as it was.
 */
#include "image/EepromSize.h"

#include "framework/OutputField.h"
#include "image/ImageBudget.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

constexpr int64_t Kibibyte = 1024;
constexpr int64_t Block = 256; // an EEPROM holds whole blocks

// "32" and "k" of "32k"; none when the text does not start with a digit or
// the number does not fit.
std::optional<int64_t> LeadingNumber(const Text& text, Text& suffix)
{
    // strtoll would skip blanks and accept a sign, so the first character must be a digit; the
    // value is thus never negative.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) == 0)
        return std::nullopt;
    char* end = nullptr;
    // strtoll leaves errno alone on success, so an earlier ERANGE would be mistaken for this
    // call's.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (errno == ERANGE)
        return std::nullopt;
    // "08" is read as octal 0 with "8" left over, which the caller rejects as a suffix.
    suffix = text.substr(static_cast<size_t>(end - text.c_str()));
    return value;
}

} // namespace

std::optional<int64_t> ReadEepromSize(const Text& text, int64_t least, int64_t most, Text& fault)
{
    Text suffix;
    std::optional<int64_t> bytes = LeadingNumber(text, suffix);
    if (bytes && (suffix == "k" || suffix == "K" || suffix == "KiB")) {
        // Tested before multiplying, since signed overflow is undefined.
        if (*bytes > std::numeric_limits<int64_t>::max() / Kibibyte)
            bytes = std::nullopt;
        else
            *bytes *= Kibibyte;
    } else if (!suffix.empty()) {
        bytes = std::nullopt;
    }
    if (!bytes) {
        fault = "not a number of bytes: " + Field(text) + " (write 32768, 0x8000 or 32k)";
        return std::nullopt;
    }
    if (*bytes % Block != 0) {
        fault = "not a multiple of 256: " + Thousands(*bytes)
            + " (a board's EEPROM is made of 256-byte blocks)";
        return std::nullopt;
    }
    if (*bytes < least || *bytes > most) {
        fault = "must be a multiple of 256 from " + Thousands(least) + " to " + Thousands(most)
            + ", not " + Thousands(*bytes);
        return std::nullopt;
    }
    return bytes;
}
