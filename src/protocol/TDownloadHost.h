#pragma once

#include "framework/Sleep.h"
#include "framework/Text.h"

// What a download needs of the program around it (window, console or test);
// a host implements what it shows, but the pause between pages always waits.
class TDownloadHost {
public:
    virtual ~TDownloadHost() = default;

    // "Error: ..." texts; detail (may be empty) says in plain words what to try.
    virtual void ShowError(const Text& text, const Text& detail) = 0;
    virtual void ShowInformation(const Text&) { } // results
    // The board answered with the size of its EEPROM, before the image is
    // held against it.
    virtual void EepromFound(int /*size*/) { }

    virtual void SetHourglass(bool) { }

    // Of the pages about to be written, how many first ones hold part of
    // the image; once they are written, the board holds the new site.
    virtual void ImagePagesPlanned(int /*pages*/) { }
    virtual void SetProgressMax(int) { }
    virtual void SetProgressPosition(int) { }
    virtual void StepProgress() { }

    // Lets the program handle what is pending: repaint, clicks, a close.
    virtual void ProcessMessages() { }
    // Set once the program is shutting down.
    virtual bool Terminated() const { return false; }
    // Whether a download that ended anyway is still reported once Terminated
    // (a console yes, a closing window no).
    virtual bool ReportsAfterStop() const { return false; }

    // Whether the image may be rebuilt; off while a download reads it.
    virtual void SetBuildEnabled(bool) { }

    virtual void Sleep(int milliseconds) { SleepMilliseconds(milliseconds); }
};
