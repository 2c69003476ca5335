#include "qt/TPortComboBox.h"

void TPortComboBox::showPopup()
{
    if (OnOpening)
        OnOpening();
    QComboBox::showPopup();
}
