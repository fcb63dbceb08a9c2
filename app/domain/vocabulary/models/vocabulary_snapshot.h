#pragma once

#include "domain/vocabulary/models/vocabulary_term.h"

#include <QList>
#include <QString>

namespace corvella {

// The saved terms in the backend's order, and whether they are the copy from the last load because the
// network failed.
struct VocabularySnapshot
{
    QList<VocabularyTerm> terms;
    bool fromCache = false;
};

// A corrected spelling that was remembered: the backend row's id, or "queued:" and the outbox row's number
// while the capture waits for a connection; and the term as the caller passed it.
struct VocabularyCaptured
{
    QString id;
    QString term;
};

} // namespace corvella
