#pragma once

#include "site/TFileRecord.h"

#include <memory>
#include <vector>

// The collected files in scan order; the list owns its records.
using TFileList = std::vector<std::unique_ptr<TFileRecord>>;
