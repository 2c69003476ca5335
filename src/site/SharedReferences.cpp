#include "site/SharedReferences.h"

#include "framework/OutputField.h"
#include "framework/Paths.h"
#include "framework/TwoHexDigits.h"

#include <array>
#include <string_view>

std::vector<TSharedReference> SharedReferences(const TFileList& list)
{
    std::array<std::vector<const TFileRecord*>, 256> byReference;
    for (const auto& record : list)
        byReference[record->Reference].push_back(record.get());
    std::vector<TSharedReference> shared;
    for (size_t r = 0; r < byReference.size(); ++r)
        if (byReference[r].size() > 1)
            shared.push_back({ static_cast<uint8_t>(r), std::move(byReference[r]) });
    return shared;
}

std::vector<bool> SlotOwners(const TFileList& list)
{
    std::vector<bool> owners(list.size(), false);
    std::array<bool, 256> taken {};
    for (size_t i = list.size(); i-- > 0;) {
        owners[i] = !taken[list[i]->Reference];
        taken[list[i]->Reference] = true;
    }
    return owners;
}

Text CollisionsText(const TFileList& list)
{
    Text text;
    for (const TSharedReference& shared : SharedReferences(list)) {
        if (!text.empty())
            text += ';';
        text += TwoHexDigits(shared.Reference) + ":";
        for (size_t i = 0; i < shared.Records.size(); ++i) {
            if (i > 0)
                text += ',';
            text += Field(shared.Records[i]->WebName);
        }
    }
    return text.empty() ? "none" : text;
}

namespace {

// The characters a suggested name may gain, in the order they are tried.
constexpr std::string_view RenameCharacters = "123456789"
                                              "0abcdefghijklmnopqrstuvwxyz";

// name with added before its extension: "led.gif" → "led1.gif".
Text WithAdded(const Text& name, const Text& added)
{
    const size_t dot = name.rfind('.');
    const size_t at = dot == Text::npos || dot == 0 ? name.size() : dot;
    return name.substr(0, at) + added + name.substr(at);
}

// The shortest addition whose slot is free, marked taken; empty when none is.
Text FreeAddition(uint8_t reference, std::array<bool, 256>& taken, uint8_t& slot)
{
    for (const char a : RenameCharacters) {
        slot = static_cast<uint8_t>(reference + static_cast<uint8_t>(a));
        if (!taken[slot]) {
            taken[slot] = true;
            return Text(1, a);
        }
    }
    for (const char a : RenameCharacters)
        for (const char b : RenameCharacters) {
            slot = static_cast<uint8_t>(
                reference + static_cast<uint8_t>(a) + static_cast<uint8_t>(b));
            if (!taken[slot]) {
                taken[slot] = true;
                return Text { a, b };
            }
        }
    return {};
}

} // namespace

std::vector<TUnreachable> UnreachableFiles(
    const TFileList& list, const std::vector<uint8_t>& reserved, size_t renamed)
{
    std::array<bool, 256> taken {};
    std::array<const TFileRecord*, 256> owner {};
    for (const auto& record : list) {
        taken[record->Reference] = true;
        owner[record->Reference] = record.get();
    }
    for (const uint8_t slot : reserved)
        taken[slot] = true;
    std::vector<TUnreachable> unreachable;
    for (const auto& record : list) {
        if (owner[record->Reference] == record.get())
            continue;
        TUnreachable file;
        file.WebName = record->WebName;
        file.Owner = owner[record->Reference]->WebName;
        file.Slot = record->Reference;
        uint8_t slot = 0;
        const Text added
            = unreachable.size() < renamed ? FreeAddition(record->Reference, taken, slot) : Text();
        if (!added.empty()) {
            file.Rename = WithAdded(Text(BaseName(record->WebName)), added);
            file.RenameSlot = slot;
        }
        unreachable.push_back(file);
    }
    return unreachable;
}
