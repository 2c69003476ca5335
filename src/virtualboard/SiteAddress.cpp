#include "virtualboard/SiteAddress.h"

#include "image/ImageAnalysis.h"
#include "image/TFileDataReader.h"
#include "serve/BoardResponse.h"

std::optional<Text> DownloadedSitePath(const TEeprom& eeprom)
{
    const TImageReport report = AnalyseImage(eeprom.Memory(), eeprom.Size());
    if (!report.HasTable || report.Entries.empty() || !report.Problems.empty())
        return std::nullopt;
    return IndexPath(TFileDataReader(eeprom.Memory(), eeprom.Size()));
}
