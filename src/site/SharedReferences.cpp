#include "site/SharedReferences.h"

#include "framework/Hex2.h"
#include "framework/OutputField.h"

#include <array>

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
        text += Hex2(shared.Reference) + ":";
        for (size_t i = 0; i < shared.Records.size(); ++i) {
            if (i > 0)
                text += ',';
            text += Field(shared.Records[i]->WebName);
        }
    }
    return text.empty() ? "none" : text;
}
