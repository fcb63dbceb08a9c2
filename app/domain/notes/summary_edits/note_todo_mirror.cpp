/*
 * Supplies the mirror's default behaviour: lookups find nothing and the other calls do nothing, so
 * callers need no check for an override.
 */
#include "domain/notes/summary_edits/note_todo_mirror.h"

namespace corvella {

QCoro::Task<std::optional<NoteTodo>> NoteTodoMirror::findForItem(QString, QString)
{
    co_return std::nullopt;
}

QCoro::Task<> NoteTodoMirror::updateText(NoteTodo, QString)
{
    co_return;
}

void NoteTodoMirror::invalidate(const QString &) { }

const Provider<NoteTodoMirror> noteTodoMirrorProvider{
    "noteTodoMirrorProvider", [](ProviderScope &) { return std::make_unique<NoteTodoMirror>(); }};

} // namespace corvella
