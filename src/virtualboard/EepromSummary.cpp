#include "virtualboard/EepromSummary.h"

#include "image/ImageAnalysis.h"

#include <algorithm>

namespace {

Text Count(size_t n, const Text& one, const Text& many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

Text EepromSummary(const TEeprom& eeprom)
{
    const uint8_t* bytes = eeprom.Memory();
    // Read as an image, an erased chip is nothing but problems.
    if (std::all_of(bytes, bytes + eeprom.Size(), [](uint8_t b) { return b == 0xFF; }))
        return "eeprom: blank";
    const TImageReport report = AnalyseImage(bytes, eeprom.Size());
    return "eeprom: " + Count(report.Entries.size(), "entry", "entries") + ", 404 fallback "
        + (report.Fallback != 0 ? "at " + std::to_string(report.Fallback) : Text("none")) + ", "
        + Count(report.Problems.size(), "problem", "problems");
}
