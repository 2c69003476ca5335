#include "app/TPortComboBox.h"

#include "app/DisplayText.h"

#include "download/PortName.h"
#include "download/SerialPortList.h"
#include "framework/OutputField.h"

TPortComboBox::TPortComboBox(const QStringList& fixedNames, QWidget* parent)
    : QComboBox(parent)
    , FFixedCount(static_cast<int>(fixedNames.size()))
{
    addItems(fixedNames);
}

void TPortComboBox::RefreshPorts()
{
    const QString typed = currentText();
    const auto ports = FindSerialPorts(Roots);
    while (count() > FFixedCount)
        removeItem(count() - 1);
    for (const TSerialPortInfo& port : ports) {
        addItem(ToDisplay(port.Device));
        // The box cuts long names, so the tooltip gives the whole one, and
        // says when a fixed ComN entry above is this very port.
        const Text same = ComNameOf(port.Name);
        const Text heading
            = same.empty() ? port.Device : port.Device + " (the same port as " + same + ")";
        setItemData(count() - 1,
            ToDisplay(ShownText(heading) + "\n"
                + ShownText(port.Description + ", " + PortStatusText(port))),
            Qt::ToolTipRole);
    }
    setEditText(typed);
}

void TPortComboBox::showPopup()
{
    RefreshPorts();
    QComboBox::showPopup();
}
