#include "download/SerialPortList.h"

Text PortList(const std::vector<TSerialPortInfo>& ports)
{
    Text text;
    for (const TSerialPortInfo& port : ports)
        text += (text.empty() ? "" : ", ") + port.Device + " (" + port.Description + ")";
    return text.empty() ? Text("none") : text;
}
