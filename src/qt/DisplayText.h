#pragma once

#include "framework/Text.h"

#include <QFile>
#include <QString>

// Names and messages are bytes; these two are the only crossings to and
// from what the window shows.
inline Text ToBytes(const QString& s)
{
    return QFile::encodeName(s).toStdString();
}

inline QString ToDisplay(const Text& s)
{
    return QFile::decodeName(QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}
