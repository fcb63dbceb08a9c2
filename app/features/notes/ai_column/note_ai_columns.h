#pragma once

// What the column's views call: the column of a page, and the chat about a note opened from a view.

#include "features/notes/ai_column/note_ai_column_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

class NoteAiColumns : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static corvella::NoteAiColumnState *of(corvella::NoteDetailScreenState *page);
    // The address of a view another part provides: "recordingChip", "whoSpokeTile", "studyTiles" or
    // "versionRow"; empty while that part is not there.
    Q_INVOKABLE QString seamComponent(const QString &name) const;
};

} // namespace corvella
