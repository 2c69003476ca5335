#include "protocol/FindBoardPort.h"

#include "framework/Exception.h"
#include "protocol/BoardProbe.h"
#include "serial/ECommError.h"
#include "serial/SerialPortList.h"
#include "serial/TSerialPort.h"

#include <vector>

namespace {

// "/dev/ttyUSB0 (no answer), /dev/ttyACM0 (...)"
using TNotes = std::vector<std::pair<Text, Text>>;

Text Listed(const TNotes& notes)
{
    Text text;
    for (const auto& [device, note] : notes)
        text += (text.empty() ? "" : ", ") + device + " (" + note + ")";
    return text;
}

// A serial failure's text without the blank that ends it.
Text Trimmed(const Text& message)
{
    return message.substr(0, message.find_last_not_of(' ') + 1);
}

// What one probe found: empty when the board answered.
Text Try(TSerialPort& port, const Text& device, const std::function<void(int)>& sleep)
{
    try {
        port.SetDeviceName(device);
        port.Open();
    } catch (const ECommError& error) {
        return Trimmed(error.Message());
    }
    try {
        const TProbeReply reply = ProbeBoard(port, sleep);
        port.Close();
        if (reply.Outcome == TProbeReply::TOutcome::Found)
            return {};
        return reply.Outcome == TProbeReply::TOutcome::NoAnswer ? "no answer" : "write timeout";
    } catch (const ECommError& error) {
        port.Close();
        return Trimmed(error.Message());
    }
}

} // namespace

Text FindBoardPort(
    const TPortRoots& roots, TSerialPort& port, const std::function<void(int)>& sleep)
{
    TNotes tried, left;
    std::vector<Text> found;
    std::vector<TSerialPortInfo> boards;
    const auto tryPort = [&](const TSerialPortInfo& info) {
        const Text note = Try(port, info.Device, sleep);
        if (note.empty())
            found.push_back(info.Device);
        tried.emplace_back(info.Device, note.empty() ? "QV answered" : note);
    };
    for (const TSerialPortInfo& info : FindSerialPorts(roots)) {
        if (info.VirtualBoard()) {
            boards.push_back(info);
        } else if (!info.Usb() || info.Status != TPortStatus::Free) {
            left.emplace_back(info.Device, info.Usb() ? PortStatusText(info) : "not USB");
        } else {
            tryPort(info);
        }
    }
    // A virtual board answers as a board does: with a real one beside it,
    // which is meant is the user's to say.
    for (const TSerialPortInfo& info : boards)
        tryPort(info);
    if (found.size() == 1)
        return found.front();

    Text detail
        = tried.empty() ? "No free USB serial port to try." : "Tried: " + Listed(tried) + ".";
    if (!left.empty())
        detail += " Not tried: " + Listed(left) + ".";
    if (found.empty())
        ThrowExplained(Exception("Error: Unable to find QV on any free USB serial port"), detail);
    Text devices;
    for (const Text& device : found)
        devices += (devices.empty() ? "" : ", ") + device;
    ThrowExplained(Exception("Error: QV answers on several ports: " + devices),
        detail + " Name one of them as the port.");
}

Text ResolvePortName(const Text& portName, const TPortRoots& roots, TSerialPort& port,
    const std::function<void(int)>& sleep)
{
    return portName == AutoPortName ? FindBoardPort(roots, port, sleep) : portName;
}
