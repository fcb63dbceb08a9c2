#pragma once

#include "core/sync/pending_text_notes.h"

#include <QString>

#include <QCoroTask>

namespace corvella {

// The draft files that keep a text note's text on this device until the note sync sends it.
class TextNoteDrafts
{
public:
    virtual ~TextNoteDrafts() = default;

    virtual QCoro::Task<> saveDraft(PendingTextNote draft) = 0;
    virtual QCoro::Task<> removeDraft(QString draftId) = 0;
    // Held drafts are left alone by the note sync.
    virtual void holdDraft(const QString &draftId, bool held) = 0;
};

} // namespace corvella
