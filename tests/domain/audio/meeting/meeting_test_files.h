#pragma once

// Files for the meeting tests: FFmpeg stand-ins that fail in the ways a real run can, and what a folder holds.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace corvella::test {

// A program standing in for FFmpeg: the shell script body runs with FFmpeg's arguments.
inline QString fakeFfmpeg(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace corvella::test
