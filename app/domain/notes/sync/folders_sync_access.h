#pragma once

#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace corvella {

// What the note sync needs of the folders: a reload of the folder list once it caught up. The side where folders
// and notes meet puts its own in place at start-up with ProviderScope::overrideWith, before the root view
// creates the note sync (an override made later disposes the sync); until then there is no list to reload.
class FoldersSyncAccess : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Fetches the folder list again and publishes it; never fails.
    virtual QCoro::Task<> refresh() = 0;
};

extern const Provider<FoldersSyncAccess> foldersSyncAccessProvider;

} // namespace corvella
