#include "virtualboard/TBoardStorage.h"

#include "framework/Exception.h"

#include <string>

namespace {

int EepromSize(const Text& fileName, const TEepromFile* file, std::optional<int64_t> size)
{
    if (!file || file->Size() == 0)
        return static_cast<int>(size.value_or(TBoardStorage::DefaultSize));
    const Text held
        = "Error: EEPROM file " + fileName + " holds " + std::to_string(file->Size()) + " bytes";
    if (size && file->Size() != *size)
        throw Exception(held + ", not " + std::to_string(*size));
    if (!TEeprom::ValidSize(file->Size()))
        throw Exception(held + ", not a multiple of 256 from 256 to 65280");
    return static_cast<int>(file->Size());
}

} // namespace

TBoardStorage::TBoardStorage(const Text& fileName, std::optional<int64_t> size)
{
    if (!fileName.empty())
        FFile = std::make_unique<TEepromFile>(fileName);
    FEeprom = std::make_unique<TEeprom>(EepromSize(fileName, FFile.get(), size));
    if (FFile && FFile->Size() == 0)
        FFile->StoreAll(*FEeprom);
    else if (FFile)
        FFile->Load(*FEeprom);
}
