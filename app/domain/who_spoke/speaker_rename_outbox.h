#pragma once

// A rename of a note's people across its texts that waits for the backend: the outbox entity "speaker_rename",
// its payload {"noteId", "renames"}, and its replayer, which sends it through "apply-speaker-rename".

#include "core/sync/outbox_replayers.h"

#include <QJsonArray>
#include <QString>

namespace corvella {

inline const QString kSpeakerRenameOutboxEntity = QStringLiteral("speaker_rename");

QJsonObject speakerRenamePayload(const QString &noteId, const QJsonArray &renames);

void registerSpeakerRenameOutboxReplayers(OutboxReplayers &replayers);

} // namespace corvella
