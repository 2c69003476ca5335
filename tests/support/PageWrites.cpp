#include "support/PageWrites.h"

std::vector<TPageWrite> PageWrites(const Text& wire)
{
    std::vector<TPageWrite> writes;
    for (size_t at = 0; at < wire.size();) {
        if (wire[at] != '\x57') {
            ++at;
            continue;
        }
        if (at + 35 > wire.size())
            break;
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(wire[i]); };
        writes.push_back({ byte(at + 1) * 256u + byte(at + 2), wire.substr(at + 3, 32) });
        at += 35;
    }
    return writes;
}

std::vector<TPageWrite> PageWrites(const std::vector<unsigned char>& wire)
{
    return PageWrites(Text(wire.begin(), wire.end()));
}

std::vector<unsigned> Addresses(const std::vector<TPageWrite>& writes)
{
    std::vector<unsigned> addresses;
    for (const TPageWrite& write : writes)
        addresses.push_back(write.Address);
    return addresses;
}

Text EepromAfter(Text before, const std::vector<TPageWrite>& writes)
{
    for (const TPageWrite& write : writes)
        before.replace(write.Address, write.Data.size(), write.Data);
    return before;
}
