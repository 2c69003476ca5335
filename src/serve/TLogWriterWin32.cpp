#include "serve/TLogWriter.h"

#include <io.h>

bool TLogWriter::FlushRest()
{
    return true;
}

bool TLogWriter::operator()(const Text& text)
{
    Text line = text.size() < LineLimit ? text : text.substr(0, LineLimit - 4) + "...";
    line += '\n';
    // One call for the line, so lines of two writers never interleave mid-line.
    return ::_write(FHandle, line.data(), static_cast<unsigned>(line.size())) > 0;
}
