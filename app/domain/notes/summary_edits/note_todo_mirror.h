#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

// What an overview edit needs to know of a to-do made from one of the note's action items.
struct NoteTodo
{
    QString id = {};
    QString text = {};
    bool completed = false;
    std::optional<QString> sourceItemId = {};
};

// The to-dos made from a note's action items, as far as overview edits need them: finding the to-do of an
// item, re-texting it, and forgetting what is known of a note after its overview changed. The to-do list
// puts its own in place at start-up with ProviderScope::overrideWith; until then no item has a to-do.
class NoteTodoMirror : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The to-do made from the note's item, none when there is none.
    virtual QCoro::Task<std::optional<NoteTodo>> findForItem(QString noteId, QString itemId);
    // Gives the to-do a new text and nothing else.
    virtual QCoro::Task<> updateText(NoteTodo todo, QString text);
    // The note's to-do lookup is stale: read it again when next asked.
    virtual void invalidate(const QString &noteId);
};

extern const Provider<NoteTodoMirror> noteTodoMirrorProvider;

} // namespace corvella
