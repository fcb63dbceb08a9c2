#include "domain/imports/intake/opened_files.h"

#include "core/app_listeners/shared_items.h"
#include "domain/imports/intake/import_intake_rules.h"

#include <QFileInfo>
#include <QUrl>

namespace corvella {

std::optional<QString> fileOpenedWithApp(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The desktop names a file by its path or, through the entry's %u, by its file: URL.
        const QUrl url(arguments.at(i));
        const QFileInfo info(url.isLocalFile() ? url.toLocalFile() : arguments.at(i));
        // Videos are offered to the import whatever the switch says: it tells the user when they are refused.
        if (info.isFile() && import_intake::isAcceptedName(info.fileName(), true))
            return info.absoluteFilePath();
    }
    return std::nullopt;
}

void queueFileOpenedWithApp(ProviderScope &scope, const QStringList &arguments)
{
    if (const std::optional<QString> path = fileOpenedWithApp(arguments))
        scope.read(pendingSharedAudioPathProvider).set(*path);
}

} // namespace corvella
