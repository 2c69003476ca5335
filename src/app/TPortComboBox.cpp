#include "app/TPortComboBox.h"

#include "app/DisplayText.h"

#include "download/SerialPortList.h"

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
        setItemData(count() - 1, ToDisplay(port.Description + ", " + PortStatusText(port)),
            Qt::ToolTipRole);
    }
    setEditText(typed);
}

void TPortComboBox::showPopup()
{
    RefreshPorts();
    QComboBox::showPopup();
}
