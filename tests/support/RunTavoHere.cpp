#include "support/RunTavoHere.h"

#include "cli/TConsole.h"
#include "cli/TavoMain.h"

#include <sstream>

TRunResult RunTavoHere(const std::vector<Text>& args)
{
    return RunTavoHere(args, TPortRoots {});
}

TRunResult RunTavoHere(const std::vector<Text>& args, const TPortRoots& roots)
{
    std::vector<const char*> argv { "tavo" };
    for (const Text& arg : args)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);

    std::ostringstream out;
    std::ostringstream err;
    TConsole console(out, err, false);
    TRunResult result;
    result.Status = TavoMain(static_cast<int>(args.size() + 1), argv.data(), console, roots);
    result.Out = out.str();
    result.Err = err.str();
    return result;
}
