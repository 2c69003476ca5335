#include "load/BoardTemplate.h"

#include "framework/Exception.h"
#include "framework/NearestWord.h"
#include "framework/OutputField.h"

#include <algorithm>

namespace {

bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
        || c == '-' || c == '.';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// More digits than a width of this could mean is a mistake, not a field.
constexpr size_t MaxWidthDigits = 3;

} // namespace

TBoardTemplate::TBoardTemplate(const Text& text)
{
    size_t literal = 0;
    for (size_t at = text.find('{'); at != Text::npos; at = text.find('{', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && IsWordByte(text[end]))
            ++end;
        if (end == at + 1 || end >= text.size())
            continue;
        const Text name = text.substr(at + 1, end - at - 1);
        int width = 0;
        if (text[end] == ':') {
            const size_t digits = end + 1;
            while (end + 1 < text.size() && IsDigit(text[end + 1]))
                ++end;
            ++end;
            if (end == digits || end - digits > MaxWidthDigits || end >= text.size())
                continue;
            width = std::stoi(text.substr(digits, end - digits));
        }
        if (text[end] != '}')
            continue;
        if (at > literal)
            FParts.push_back({ text.substr(literal, at - literal), 0, false, {} });
        FParts.push_back({ name, width, true, text.substr(at, end + 1 - at) });
        literal = end + 1;
        at = end;
    }
    if (literal < text.size())
        FParts.push_back({ text.substr(literal), 0, false, {} });
}

std::vector<Text> TBoardTemplate::Fields() const
{
    std::vector<Text> fields;
    for (const TPart& part : FParts)
        if (part.IsField && std::find(fields.begin(), fields.end(), part.Literal) == fields.end())
            fields.push_back(part.Literal);
    return fields;
}

int TBoardTemplate::Width(const Text& field) const
{
    int width = 0;
    for (const TPart& part : FParts)
        if (part.IsField && part.Literal == field)
            width = std::max(width, part.Width);
    return width;
}

void TBoardTemplate::Check(const std::vector<Text>& known, const Text& fileName) const
{
    for (const TPart& part : FParts) {
        if (!part.IsField)
            continue;
        if (std::find(known.begin(), known.end(), part.Literal) == known.end()) {
            Text detail = "Its fields: ";
            for (size_t i = 0; i < known.size(); ++i)
                detail += (i > 0 ? ", {" : "{") + known[i] + "}";
            detail += ".";
            if (const Text near = NearestWord(part.Literal, known); !near.empty())
                detail += " Did you mean {" + near + "}?";
            ThrowExplained(Exception("Error: Unknown field " + ShownText(part.Written) + " in "
                               + ShownText(fileName)),
                detail);
        }
        if (part.Width > 0 && part.Literal != "number")
            throw Exception("Error: Only {number} takes a width: " + ShownText(part.Written)
                + " in " + ShownText(fileName));
    }
}

Text TBoardTemplate::Render(const std::map<Text, Text>& values, TFieldEscape escape) const
{
    Text text;
    for (const TPart& part : FParts) {
        if (!part.IsField) {
            text += part.Literal;
            continue;
        }
        const auto value = values.find(part.Literal);
        text += EscapedValue(
            Padded(value == values.end() ? Text() : value->second, part.Width), escape);
    }
    return text;
}

size_t TBoardTemplate::LongestSize(const std::map<Text, size_t>& longest) const
{
    size_t size = 0;
    for (const TPart& part : FParts) {
        if (!part.IsField) {
            size += part.Literal.size();
            continue;
        }
        const auto value = longest.find(part.Literal);
        size += std::max(value == longest.end() ? 0 : value->second, size_t(part.Width));
    }
    return size;
}

Text Padded(const Text& value, int width)
{
    const auto wanted = static_cast<size_t>(std::max(width, 0));
    return value.size() >= wanted ? value : Text(wanted - value.size(), '0') + value;
}
