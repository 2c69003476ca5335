#include "framework/BoardRegistry.h"

// No virtual board runs on Windows: there is nothing to register or find.

Text BoardRegistryFolder()
{
    return {};
}

std::vector<TRegisteredBoard> RegisteredBoards(const Text&)
{
    return {};
}

TBoardRegistration::TBoardRegistration(const Text&, const Text&, const Text&) { }

TBoardRegistration::~TBoardRegistration() = default;
