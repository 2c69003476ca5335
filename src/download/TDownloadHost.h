#pragma once

#include "framework/Text.h"

// What a download needs of the program around it: the window, the command
// line, or a test's fake.
class TDownloadHost {
public:
    virtual ~TDownloadHost() = default;

    virtual void ShowError(const Text& text) = 0; // "Error: ..." texts
    virtual void ShowInformation(const Text& text) = 0; // results
    // The board answered with the size of its EEPROM, before the image is
    // held against it.
    virtual void EepromFound(int /*size*/) { }

    virtual void SetHourglass(bool busy) = 0;

    virtual void SetProgressMax(int max) = 0;
    virtual int ProgressMax() const = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void StepProgress() = 0;

    // Lets the program handle what is pending: repaint, clicks, a close.
    virtual void ProcessMessages() = 0;
    // Set once the program is shutting down.
    virtual bool Terminated() const = 0;
    // Whether a download that ended anyway is still reported once Terminated:
    // a closing window shows no more boxes, a console asked to stop still
    // tells how the download ended.
    virtual bool ReportsAfterStop() const { return false; }

    // Whether the image may be rebuilt; off while a download reads it.
    virtual void SetBuildEnabled(bool enabled) = 0;

    virtual void Sleep(int milliseconds) = 0;
};
