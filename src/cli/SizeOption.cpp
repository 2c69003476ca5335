#include "cli/SizeOption.h"

#include "image/EepromSize.h"

#include <CLI/CLI.hpp>

#include <string>

CLI::Validator EepromSizeBetween(int64_t least, int64_t most)
{
    return CLI::Validator(
        [least, most](std::string& input) -> std::string {
            Text fault;
            const std::optional<int64_t> bytes = ReadEepromSize(input, least, most, fault);
            if (!bytes)
                return fault;
            input = std::to_string(*bytes);
            return {};
        },
        "BYTES");
}
