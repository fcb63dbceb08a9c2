#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// The one line of a note open for editing in place: "transcript" for the transcript editor, "add#<section>"
// for a new item of a summary section, or the summary view's key of an existing line. dirty: the editor holds
// unsaved changes.
struct NoteInlineEdit
{
    QString key;
    bool dirty = false;

    // The same line with another dirty flag; the key never changes.
    NoteInlineEdit copyWith(bool newDirty) const { return NoteInlineEdit{key, newDirty}; }
    bool operator==(const NoteInlineEdit &other) const = default;
};

// Per note: the inline edit open now, none at first. Opening another replaces it.
class NoteInlineEditNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<NoteInlineEdit> &edit() const { return m_edit; }
    void set(std::optional<NoteInlineEdit> edit);

signals:
    void changed();

private:
    std::optional<NoteInlineEdit> m_edit;
};

// Disposed once nothing watches it.
extern const ProviderFamily<NoteInlineEditNotifier, QString> noteInlineEditProvider;

} // namespace corvella
