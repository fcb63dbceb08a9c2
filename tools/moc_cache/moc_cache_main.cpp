// Runs moc through the cache of its outputs shared between clones (moc_cache.h). CMake's moc step calls this in
// moc's place, through the script the configure step writes (cmake/CorvellaMocCache.cmake).
//   corvella-moc-cache SOURCE_ROOT MOC ARGUMENTS...
// CORVELLA_MOC_CACHE_DIR names the cache; else it is a folder in ccache's (CCACHE_DIR), else in ~/.cache.
#include "moc_cache.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QString cacheDirFromEnvironment()
{
    const QString own = qEnvironmentVariable("CORVELLA_MOC_CACHE_DIR");
    if (!own.isEmpty())
        return own;
    const QString ccache = qEnvironmentVariable("CCACHE_DIR");
    if (!ccache.isEmpty())
        return ccache + QStringLiteral("/corvella-moc");
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() && qEnvironmentVariableIsSet("HOME"))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base.isEmpty() ? QString() : base + QStringLiteral("/corvella-moc");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SOURCE_ROOT MOC ARGUMENTS...\n", argv[0]);
        return 2;
    }
    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const corvella::tools::MocCache cache(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                          arguments, cacheDirFromEnvironment());
    if (!cache.understandsArguments()) {
        execv(argv[2], argv + 2);
        std::perror(argv[2]);
        return 1;
    }
    if (cache.serveFromCache())
        return 0;
    return cache.runAndStore();
}
