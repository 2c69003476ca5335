#pragma once

#include "cli/BoardCheck.h"
#include "cli/OwnLoad.h"
#include "cli/SendOptions.h"
#include "cli/TConsole.h"
#include "cli/TJsonEvents.h"
#include "framework/TMemoryStream.h"
#include "image/SiteImage.h"
#include "load/BoardRecords.h"
#include "load/RememberedLoad.h"
#include "serial/TPortRoots.h"

#include <memory>

// The ways "tavo send" loads, and the steps they share.

// One board, its progress drawn in place.
int SendOne(TConsole& console, TMemoryStream& image, const TSiteImage& site,
    const TSendOptions& options, const TLoadChoice& choice, const TPortRoots& roots, TOwnLoad* own);

// Several boards at once, a line each; with json, their events too.
int SendMany(TConsole& console, const TMemoryStream& image, const TSiteImage& site,
    const TSendOptions& options, const TLoadChoice& choice, const TPortRoots& roots,
    TJsonEvents* json = nullptr, TOwnLoad* own = nullptr);

// One or several boards as events for programs.
int SendWithEvents(TJsonEvents& json, const TMemoryStream& image, const TSiteImage& site,
    TSendOptions options, const TLoadChoice& choice, const TPortRoots& roots, TOwnLoad* own);

// The board on portName with its record: what the load assumes, said
// before the port is opened.
std::unique_ptr<TRememberedLoad> RememberedLoad(TConsole& console, TBoardRecords& records,
    const Text& portName, const TLoadChoice& choice, const TMemoryStream& image,
    const TPortRoots& roots);

// Records a load's end, saying what could not be recorded.
void FinishLoad(TConsole& console, TRememberedLoad& load, bool complete);

// What a complete load of the board on port is checked with afterwards: a
// load that went by what the board was thought to hold, with the address
// given or remembered; any other only with the address given.
TSentBoard SentBoard(const TRememberedLoad& load, const Text& port, const TSendOptions& options,
    const TLoadChoice& choice, const TMemoryStream& packed, const TSiteImage& site);

// The port "--port auto" found, named before anything is written to it.
void SayChosenPort(TConsole& console, const Text& given, const Text& chosen);
