#include "framework/RunFilter.h"

#include "framework/Environment.h"
#include "framework/WideTextWin32.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <windows.h>

namespace {

void CloseEnd(HANDLE& handle)
{
    if (handle != nullptr)
        ::CloseHandle(handle);
    handle = nullptr;
}

void ReadAll(HANDLE from, Text& into)
{
    char buffer[16384];
    DWORD n = 0;
    while (::ReadFile(from, buffer, sizeof buffer, &n, nullptr) && n > 0)
        into.append(buffer, n);
}

// One end for the child (inherited), one for us (not).
bool OpenPipe(HANDLE& read, HANDLE& write, bool childReads)
{
    SECURITY_ATTRIBUTES inherit { sizeof inherit, nullptr, TRUE };
    if (!::CreatePipe(&read, &write, &inherit, 0))
        return false;
    return ::SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0) != 0;
}

// The program in the first folder of PATH that holds it. CreateProcessW's
// own search tries the working folder and the system's before PATH, so a
// minify.exe lying in the folder tavo runs from would be run.
std::wstring FoundOnPath(const Text& name)
{
    const std::wstring path = Widen(ProcessVariable("PATH").value_or(Text()));
    if (path.empty())
        return {};
    const std::wstring wide = Widen(name);
    std::wstring found(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::SearchPathW(path.c_str(), wide.c_str(), nullptr,
            static_cast<DWORD>(found.size()), found.data(), nullptr);
        if (n == 0)
            return {};
        if (n < found.size()) {
            found.resize(n);
            return found;
        }
        found.resize(n);
    }
}

} // namespace

TFilterRun RunFilter(const std::vector<Text>& argv, const Text& input)
{
    TFilterRun run;
    if (argv.empty()) {
        run.StartError = EINVAL;
        return run;
    }
    const std::wstring program = FoundOnPath(argv[0]);
    if (program.empty()) {
        run.StartError = ENOENT;
        return run;
    }
    // The words are fixed ones of ours, none with a space or quote in it.
    std::wstring line;
    for (const Text& arg : argv)
        line += (line.empty() ? L"" : L" ") + Widen(arg);
    HANDLE inRead = nullptr, inWrite = nullptr, outRead = nullptr, outWrite = nullptr,
           errRead = nullptr, errWrite = nullptr;
    if (!OpenPipe(inRead, inWrite, true) || !OpenPipe(outRead, outWrite, false)
        || !OpenPipe(errRead, errWrite, false)) {
        SetErrnoFromLastError();
        run.StartError = errno != 0 ? errno : EIO;
        for (HANDLE* h : { &inRead, &inWrite, &outRead, &outWrite, &errRead, &errWrite })
            CloseEnd(*h);
        return run;
    }
    STARTUPINFOW start {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = inRead;
    start.hStdOutput = outWrite;
    start.hStdError = errWrite;
    PROCESS_INFORMATION process {};
    const BOOL started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
        CREATE_NO_WINDOW, nullptr, nullptr, &start, &process);
    if (!started) {
        SetErrnoFromLastError();
        run.StartError = errno != 0 ? errno : ENOENT;
    }
    CloseEnd(inRead);
    CloseEnd(outWrite);
    CloseEnd(errWrite);
    if (!started) {
        CloseEnd(inWrite);
        CloseEnd(outRead);
        CloseEnd(errRead);
        return run;
    }
    // Fed and read at once: a large body would fill both pipes otherwise.
    std::thread feeder([&] {
        size_t sent = 0;
        while (sent < input.size()) {
            DWORD n = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(input.size() - sent, 65536));
            if (!::WriteFile(inWrite, input.data() + sent, chunk, &n, nullptr))
                break;
            sent += n;
        }
        CloseEnd(inWrite);
    });
    std::thread errors([&] { ReadAll(errRead, run.Errors); });
    ReadAll(outRead, run.Output);
    feeder.join();
    errors.join();
    CloseEnd(outRead);
    CloseEnd(errRead);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    run.Status = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return run;
}
