/*
 * Sends a column update or a re-read of one note through the services of a ProviderScope, and
 * hands the row an update returns to the notes list. Each coroutine copies the scope pointer
 * before its first wait, so that it need not read the writer's members afterwards.
 */
#include "features/notes/edit/qml/note_column_writer.h"

#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteColumnWriter::NoteColumnWriter(ProviderScope *scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
{
}

NoteColumnWriter::~NoteColumnWriter() = default;

QCoro::Task<std::optional<Note>> NoteColumnWriter::updateColumns(QString noteId, QJsonObject columns)
{
    QPointer<ProviderScope> scope = m_scope;
    if (!scope)
        co_return std::nullopt;
    auto writing = scope->read(notesRepositoryProvider).updateColumns(noteId, columns);
    std::optional<Note> saved = co_await std::move(writing);
    // The scope can go during the wait; the row is then still returned, but no list is touched.
    if (saved && scope)
        scope->read(notesProvider).edits().replaceLocal(*saved);
    co_return saved;
}

QCoro::Task<> NoteColumnWriter::refreshOne(QString noteId)
{
    QPointer<ProviderScope> scope = m_scope;
    if (!scope)
        co_return;
    auto reading = scope->read(notesProvider).edits().refreshOne(noteId);
    co_await std::move(reading);
}

const Provider<NoteColumnWriter> noteColumnWriterProvider{"noteColumnWriterProvider", [](ProviderScope &scope) {
    return std::make_unique<NoteColumnWriter>(&scope);
}};

} // namespace corvella
