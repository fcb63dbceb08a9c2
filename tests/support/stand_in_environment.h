#pragma once

#include "backend_fixture.h"
#include "core/config/env.h"

#include <QDir>
#include <QFile>

namespace corvella::test {

// Points the app's environment at the stand-in: its address and anonymous key go into an environment file in
// the folder, loaded as the app loads its own, so that the parts reading the environment (the reachability
// check among them) ask the stand-in.
inline void loadStandInEnvironment(BackendFixture &backend, const QString &folder)
{
    QFile env(QDir(folder).filePath(QStringLiteral(".env.test")));
    if (env.open(QIODevice::WriteOnly))
        env.write("SUPABASE_URL=" + backend.url().toString().toUtf8() + "\nSUPABASE_ANON_KEY=" + backend.anonKey().toUtf8() + "\n");
    env.close();
    Env::loadFrom(env.fileName());
}

} // namespace corvella::test
