#pragma once

#include "core/sync/outbox_replayers.h"

#include <QString>

namespace corvella {

// The outbox entity of vocabulary changes: a corrected spelling to capture, a term to rename or to remove.
inline const QString kVocabularyOutboxEntity = QStringLiteral("vocabulary");

// Registers the replayer of vocabulary changes.
void registerVocabularyOutboxReplayers(OutboxReplayers &replayers);

} // namespace corvella
