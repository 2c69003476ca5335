#pragma once

#include "framework/Environment.h"
#include "framework/Text.h"

#include <cstdint>
#include <optional>
#include <vector>

// What a board's EEPROM holds after the last load from this machine; a load
// begun and never ended leaves a record that is not Complete.
struct TBoardRecord {
    Text Id;
    Text Port;
    Text Description;
    int64_t Time = 0; // seconds since 1970, UTC
    int EepromSize = 0;
    int64_t ImageSize = 0;
    bool Complete = false;
    // The board's web side as send --verify named it: later fast loads
    // check it afterwards. Empty when none was given.
    Text VerifyUrl;
    std::vector<bool> Known; // one per page
    std::vector<uint8_t> Bytes; // EepromSize bytes, 0 on unknown pages

    int KnownPages() const;
};

// "2026-12-15 14:02": a record's time in this machine's local time.
Text LocalTimeText(int64_t seconds);

// The most boards remembered; the oldest go first.
constexpr size_t MaxBoardRecords = 64;

// Where the records live by default: $XDG_STATE_HOME/tavo/boards (or
// ~/.local/state/tavo/boards), %LOCALAPPDATA%\tavo\boards on Windows.
Text DefaultBoardRecordsFolder(const TEnvironment& environment = ProcessVariable);

// One record file a board in a folder, each written whole and on the disk
// before Save returns; a damaged or foreign file, a link or anything but a
// regular file is named with the cause and taken for none. A folder not this
// user's alone is refused whole, with its name.
class TBoardRecords {
public:
    explicit TBoardRecords(Text folder = DefaultBoardRecordsFolder());

    const Text& Folder() const { return FFolder; }
    Text FileOf(const Text& id) const;
    // Why the folder is refused, in plain words; empty when it is not.
    Text Problem() const;

    // The board's record; none when there is none or it is refused (the
    // refusal then goes to refused).
    std::optional<TBoardRecord> Find(const Text& id, Text* refused = nullptr) const;
    // Every record, newest first; the refusals to refused.
    std::vector<TBoardRecord> List(std::vector<Text>* refused = nullptr) const;
    // Raises when the folder or the file cannot be written.
    void Save(const TBoardRecord& record);
    // Whether there was a record to remove; raises, saying why, when there
    // is one that cannot be removed (or a refused folder that may hold one).
    bool Forget(const Text& id);
    // How many files were removed; raises as Forget does.
    int ForgetAll();

private:
    std::vector<Text> FileNames() const;
    std::optional<TBoardRecord> Read(const Text& fileName, const Text* id, Text* refused) const;
    bool Remove(const Text& fileName);

    Text FFolder;
};
