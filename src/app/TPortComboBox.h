#pragma once

#include "download/TPortRoots.h"

#include <QComboBox>

// The Port box: the design's fixed names, then the serial ports found on the
// system, looked up afresh each time the list opens. Any typed name is taken
// as it is.
class TPortComboBox : public QComboBox {
    Q_OBJECT

public:
    TPortComboBox(const QStringList& fixedNames, QWidget* parent);

    // Where the ports are looked up; tests give a tree of their own.
    TPortRoots Roots;

    // Replaces the found ports after the fixed names with those there now,
    // each with its description as tooltip; the text typed stays.
    void RefreshPorts();

    void showPopup() override;

private:
    int FFixedCount;
};
