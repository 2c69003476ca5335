#include "framework/NearestWord.h"

#include <algorithm>

namespace {

// Edits from a to b: insertions, deletions, changes and swaps of two
// neighbours, one each (optimal string alignment).
size_t EditDistance(const Text& a, const Text& b)
{
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({ d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change });
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

size_t LengthWithoutDashes(const Text& word)
{
    const size_t start = word.find_first_not_of('-');
    return start == Text::npos ? 0 : word.size() - start;
}

} // namespace

Text NearestWord(const Text& word, const std::vector<Text>& known)
{
    const size_t length = LengthWithoutDashes(word);
    // Fewer edits than half the word: "sned" is "send", "-z" is nothing.
    const size_t allowed = length > 0 ? std::min<size_t>(2, (length - 1) / 2) : 0;
    Text best;
    size_t bestDistance = allowed + 1;
    Text prefixOf;
    int prefixes = 0;
    for (const Text& candidate : known) {
        const size_t distance = EditDistance(word, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
        if (length >= 2 && candidate.size() > word.size() && candidate.rfind(word, 0) == 0) {
            prefixOf = candidate;
            ++prefixes;
        }
    }
    if (!best.empty())
        return best;
    return prefixes == 1 ? prefixOf : Text();
}
