/*
 * Rebuilds the engine's import path list from two lists joined at the end, so paths keep their
 * relative order within each.
 */
#include "main/qml_import_order.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>

namespace corvella {

namespace {

const QString kAppModules = QStringLiteral("qrc:/qt/qml");
const QString kOldResourcePrefix = QStringLiteral("qrc:/qt-project.org/imports");

bool isSameFolder(const QString &path, const QString &folder)
{
    // Both sides are cleaned, so "/opt/app/" equals "/opt/app"; an empty folder matches no path.
    return !folder.isEmpty() && QDir::cleanPath(path) == QDir::cleanPath(folder);
}

} // namespace

void orderQmlImportPaths(QQmlEngine &engine)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList first{kAppModules};
    QStringList last;
    for (const QString &path : engine.importPathList()) {
        // Already heads the first list; adding it again would duplicate it.
        if (path == kAppModules)
            continue;
        if (path == kOldResourcePrefix || isSameFolder(path, programFolder))
            last.append(path);
        else
            first.append(path);
    }
    engine.setImportPathList(first + last);
}

} // namespace corvella
