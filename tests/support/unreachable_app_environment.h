#pragma once

#include "core/config/env.h"

#include <QByteArray>
#include <QFile>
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

} // namespace corvella::test
