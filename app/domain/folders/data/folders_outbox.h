#pragma once

#include "core/sync/outbox_replayers.h"

#include <QString>

namespace corvella {

// The outbox entity of folder changes: create (upsert), update or delete one folder row.
inline const QString kFolderOutboxEntity = QStringLiteral("folder");

// Registers the replayer of folder changes: plain writes of the table "folders".
void registerFoldersOutboxReplayers(OutboxReplayers &replayers);

} // namespace corvella
