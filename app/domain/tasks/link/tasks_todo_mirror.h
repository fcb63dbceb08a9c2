#pragma once

#include "domain/notes/summary_edits/note_todo_mirror.h"

#include <QPointer>

namespace corvella {

class ProviderScope;

// Overview edits reaching the real to-do list: an action item's to-do is found among the note's to-dos, a
// corrected item re-texts it, and a changed overview makes the note's to-dos load again.
class TasksTodoMirror : public NoteTodoMirror
{
    Q_OBJECT
public:
    explicit TasksTodoMirror(ProviderScope *scope, QObject *parent = nullptr);

    QCoro::Task<std::optional<NoteTodo>> findForItem(QString noteId, QString itemId) override;
    QCoro::Task<> updateText(NoteTodo todo, QString text) override;
    void invalidate(const QString &noteId) override;

private:
    QPointer<ProviderScope> m_scope;
};

// Puts the to-do list in place of the do-nothing stand-in that overview edits start with.
void installTasksTodoMirror(ProviderScope &scope);

} // namespace corvella
