#include "cli/Commands.h"
#include "cli/PlatformWords.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "load/BoardIdentity.h"
#include "load/BoardRecords.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {

struct TBoardsOptions {
    Text Forget;
};

Text RecordLine(const TBoardRecord& record)
{
    return Field(record.Id) + " port=" + Field(record.Port)
        + " description=" + (record.Description.empty() ? Text("-") : Field(record.Description))
        + " eeprom=" + std::to_string(record.EepromSize) + " image="
        + std::to_string(record.ImageSize) + " time=" + Field(LocalTimeText(record.Time))
        + " state=" + (record.Complete ? "complete" : "stopped") + " known="
        + std::to_string(record.KnownPages()) + "/" + std::to_string(record.Known.size())
        + (record.VerifyUrl.empty() ? Text() : " url=" + Field(record.VerifyUrl));
}

int RunBoards(TConsole& console, const TBoardsOptions& options, const TPortRoots& roots)
{
    TBoardRecords records;
    if (options.Forget == "all") {
        const int removed = records.ForgetAll();
        console.Line("forgot " + std::to_string(removed) + (removed == 1 ? " board" : " boards"));
        return ExitSuccess;
    }
    if (!options.Forget.empty()) {
        // An identity as listed, or the port as the user types it (COM7,
        // /dev/ttyUSB0, a link), which leads to the identity; with the board
        // unplugged, the boards last loaded on that port.
        bool forgot = records.Forget(options.Forget)
            || records.Forget(BoardIdentityOf(options.Forget, roots).Id);
        for (const TBoardRecord& record : forgot ? std::vector<TBoardRecord>() : records.List())
            if (SamePort(record.Port, options.Forget))
                forgot = records.Forget(record.Id) || forgot;
        if (!forgot)
            throw Exception("Error: No board remembered as " + options.Forget);
        console.Line("forgot " + Field(options.Forget));
        return ExitSuccess;
    }
    std::vector<Text> refused;
    const std::vector<TBoardRecord> listed = records.List(&refused);
    for (const TBoardRecord& record : listed)
        console.Line(RecordLine(record));
    for (const Text& refusal : refused)
        console.Error("tavo: " + refusal);
    if (listed.empty() && refused.empty())
        console.Error("tavo: no boards remembered"
            + (records.Folder().empty() ? Text() : " in " + records.Folder()));
    return console.Flush() ? ExitSuccess : ExitFailure;
}

} // namespace

void AddBoardsCommand(CLI::App& app, TCommands& commands)
{
    auto options = std::make_shared<TBoardsOptions>();
    CLI::App* command = app.add_subcommand(
        "boards", "List the boards this machine loaded, which \"send --since last\" goes by");
    command->footer(
        "One line per board, newest first: its identity (a virtual board's own, the USB "
        "adapter's serial number, or its ids and USB socket, or the port's device), port=, "
        "description=, eeprom= (bytes), image= (bytes "
        "of the last image), time= of the last load, state= (complete, or stopped when a load "
        "never ended), known= (pages whose content this machine wrote, of all) and url= (the "
        "web address send --verify gave, checked after later fast loads). Kept in "
        + BoardsFolderWords() + ".");
    command->add_option("--forget", options->Forget,
        "ID|PORT|all: forget one board (its identity as listed, or the port it is on) or all "
        "of them");
    commands.OnRun(*command,
        [options, &commands] { return RunBoards(commands.Console, *options, commands.Roots); });
}
