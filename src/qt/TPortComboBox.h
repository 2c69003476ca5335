#pragma once

#include <QComboBox>
#include <functional>

// The Port box: an editable combo box that says when its list is about to
// open, so the ports found on the system can be put in afresh.
class TPortComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TPortComboBox(QWidget* parent)
        : QComboBox(parent)
    {
    }

    std::function<void()> OnOpening;

    void showPopup() override;
};
