/*
 * Static initialization hands the registration function over, which binds queued folder changes to
 * a plain writer of table rows.
 */
#include "domain/folders/data/folders_outbox.h"

namespace corvella {
namespace {

const OutboxReplayerRegistration registration(registerFoldersOutboxReplayers);

} // namespace

void registerFoldersOutboxReplayers(OutboxReplayers &replayers)
{
    replayers.add(kFolderOutboxEntity, plainRowReplayer(QStringLiteral("folders")));
}

} // namespace corvella
