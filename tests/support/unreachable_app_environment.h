#pragma once

#include "core/config/env.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

namespace corvella::test {

// Points the app's data, cache and settings at the test's folder, and loads an environment whose backend is an
// address where nothing answers, so that views read their defaults and never reach a real server.
inline void useUnreachableAppEnvironment(const QTemporaryDir &dir)
{
    for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
        qputenv(name, dir.filePath(QString::fromLatin1(name)).toLocal8Bit());
    QFile env(dir.filePath(QStringLiteral(".env.test")));
    if (env.open(QIODevice::WriteOnly))
        env.write("SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=test\n");
    env.close();
    Env::loadFrom(env.fileName());
}

// A folder for the app's files in a Qt Quick test that stays until the test program ends, for the drivers that
// point the app's folders at it. The engine's provider scope goes after the test's own objects and disposes its
// objects with deleteLater, and the next test file's scope starts in the folders the environment still names:
// a folder removed with its driver was made again by their late writes.
inline const QTemporaryDir &folderUntilExit()
{
    struct Holder : QObject
    {
        using QObject::QObject;
        QTemporaryDir folder;
    };
    return (new Holder(QCoreApplication::instance()))->folder;
}

} // namespace corvella::test
