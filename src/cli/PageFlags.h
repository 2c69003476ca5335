#pragma once

namespace CLI {
class App;
}

// Which pages a command that loads boards writes.
struct TPageFlags {
    bool Whole = false; // every page of the EEPROM, as the window writes
    bool Quick = false; // the default; accepted so that older scripts run
};

// Adds --whole and --quick, which exclude each other.
void AddPageFlags(CLI::App& command, TPageFlags& flags);
