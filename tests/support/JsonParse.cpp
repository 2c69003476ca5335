#include "support/JsonParse.h"

#include <cstring>

namespace {

class TJsonReader {
public:
    explicit TJsonReader(const Text& text)
        : FText(text)
    {
    }

    bool Whole(TJsonValue& value) { return Value(value) && (Blanks(), FAt == FText.size()); }

private:
    void Blanks()
    {
        while (FAt < FText.size() && std::strchr(" \t\r\n", FText[FAt]) && FText[FAt])
            ++FAt;
    }
    bool Take(char c)
    {
        Blanks();
        if (FAt < FText.size() && FText[FAt] == c) {
            ++FAt;
            return true;
        }
        return false;
    }
    bool Word(const char* word)
    {
        const size_t n = std::strlen(word);
        if (FText.compare(FAt, n, word) != 0)
            return false;
        FAt += n;
        return true;
    }
    bool Value(TJsonValue& value)
    {
        Blanks();
        if (FAt >= FText.size())
            return false;
        const char c = FText[FAt];
        if (c == '"')
            return value.Kind = TJsonValue::TKind::String, String(value.String);
        if (c == '[') {
            value.Kind = TJsonValue::TKind::Array;
            ++FAt;
            if (Take(']'))
                return true;
            do {
                value.Items.emplace_back();
                if (!Value(value.Items.back()))
                    return false;
            } while (Take(','));
            return Take(']');
        }
        if (c == '{') {
            value.Kind = TJsonValue::TKind::Object;
            ++FAt;
            if (Take('}'))
                return true;
            do {
                std::u32string key;
                TJsonValue member;
                if (!Take('"') || (--FAt, !String(key)) || !Take(':') || !Value(member))
                    return false;
                value.Members[Utf8(key)] = member;
            } while (Take(','));
            return Take('}');
        }
        if (Word("true") || Word("false"))
            return value.Kind = TJsonValue::TKind::Bool, true;
        if (Word("null"))
            return true;
        const size_t start = FAt;
        while (FAt < FText.size() && std::strchr("+-.0123456789eE", FText[FAt]) && FText[FAt])
            value.String += static_cast<char32_t>(FText[FAt++]);
        value.Kind = TJsonValue::TKind::Number;
        return FAt > start;
    }
    // A string from its opening quote; UTF-8 must be valid, escapes whole.
    bool String(std::u32string& out)
    {
        ++FAt;
        while (FAt < FText.size()) {
            const auto c = static_cast<unsigned char>(FText[FAt++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c == '\\') {
                char32_t point = 0;
                if (!Escape(point))
                    return false;
                out += point;
            } else if (c < 0x80) {
                out += c;
            } else {
                char32_t point = 0;
                if (!Utf8Point(c, point))
                    return false;
                out += point;
            }
        }
        return false;
    }
    bool Escape(char32_t& point)
    {
        if (FAt >= FText.size())
            return false;
        const char c = FText[FAt++];
        const char* plain = std::strchr("\"\\/bfnrt", c);
        if (plain && c) {
            point = static_cast<char32_t>("\"\\/\b\f\n\r\t"[plain - "\"\\/bfnrt"]);
            return true;
        }
        if (c != 'u' || !Hex4(point))
            return false;
        if (point >= 0xDC00 && point < 0xE000)
            return false;
        if (point >= 0xD800 && point < 0xDC00) {
            char32_t low = 0;
            if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000)
                return false;
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        }
        return true;
    }
    bool Hex4(char32_t& point)
    {
        point = 0;
        for (int i = 0; i < 4; ++i, ++FAt) {
            if (FAt >= FText.size())
                return false;
            const char c = FText[FAt];
            const char* digit = std::strchr("0123456789abcdef", c | 0x20);
            if (!digit || !c)
                return false;
            point = point * 16 + static_cast<char32_t>(digit - "0123456789abcdef");
        }
        return true;
    }
    bool Utf8Point(unsigned char lead, char32_t& point)
    {
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (more < 0 || lead > 0xF4)
            return false;
        point = lead & (0x3F >> more);
        for (int i = 0; i < more; ++i, ++FAt) {
            if (FAt >= FText.size() || (static_cast<unsigned char>(FText[FAt]) & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (static_cast<unsigned char>(FText[FAt]) & 0x3F);
        }
        static const char32_t least[] = { 0, 0x80, 0x800, 0x10000 };
        return point >= least[more] && point <= 0x10FFFF && (point < 0xD800 || point >= 0xE000);
    }
    static Text Utf8(const std::u32string& points)
    {
        Text text;
        for (char32_t p : points) {
            if (p < 0x80) {
                text += static_cast<char>(p);
            } else if (p < 0x800) {
                text += static_cast<char>(0xC0 | (p >> 6));
                text += static_cast<char>(0x80 | (p & 0x3F));
            } else if (p < 0x10000) {
                text += static_cast<char>(0xE0 | (p >> 12));
                text += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (p & 0x3F));
            } else {
                text += static_cast<char>(0xF0 | (p >> 18));
                text += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
                text += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (p & 0x3F));
            }
        }
        return text;
    }

    const Text& FText;
    size_t FAt = 0;
};

} // namespace

std::optional<TJsonValue> ParseJson(const Text& text)
{
    TJsonValue value;
    if (!TJsonReader(text).Whole(value))
        return std::nullopt;
    return value;
}
