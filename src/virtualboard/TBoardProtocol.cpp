#include "virtualboard/TBoardProtocol.h"

#include "protocol/QvProtocol.h"

Text TBoardProtocol::Receive(const void* data, size_t count)
{
    Text answer;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        switch (FState) {
        case TState::Idle:
            if (b == QvProtocol::Probe) {
                answer += static_cast<char>(QvProtocol::Present);
                answer += static_cast<char>(FEeprom.SizeByte());
                if (OnProbe)
                    OnProbe();
            } else if (b == QvProtocol::PageWrite) {
                FState = TState::AddressHigh;
            }
            break;
        case TState::AddressHigh:
            FAddress = static_cast<unsigned>(b) << 8;
            FState = TState::AddressLow;
            break;
        case TState::AddressLow:
            FAddress |= b;
            FPage.clear();
            FState = TState::Data;
            break;
        case TState::Data:
            FPage += static_cast<char>(b);
            if (FPage.size() == QvProtocol::PageSize) {
                FEeprom.Write(FAddress, FPage.data(), QvProtocol::PageSize);
                FState = TState::Idle;
                if (OnPage)
                    OnPage(FAddress);
            }
            break;
        }
    }
    return answer;
}

void TBoardProtocol::DropPartialCommand()
{
    FState = TState::Idle;
    FPage.clear();
}
