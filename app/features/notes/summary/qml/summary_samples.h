#pragma once

// Sample notes for the summary card's previews, and a way to show a regeneration running without a backend.

#include "domain/notes/models/note.h"
#include "features/notes/providers/note_inline_edit_provider.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace corvella {

// "summary", "editing", "burmese", "translatedEdited", "empty".
Note summarySample(const QString &kind);

class SummarySamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QVariant note(const QString &kind) const { return QVariant::fromValue(summarySample(kind)); }
    // Marks the sample note's summary as being regenerated, as a run in progress would.
    Q_INVOKABLE void showRegenerating(const QString &kind);
    // Opens the sample note's summary editor without touching the edit hint's stored flag.
    Q_INVOKABLE void showEditing(const QString &kind);

private:
    ProviderWatch<NoteInlineEditNotifier> m_editing;
};

} // namespace corvella
