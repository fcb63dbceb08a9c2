/*
 * Forwards a page's writes and re-reads to the provider's NoteColumnWriter, and its events to the
 * analytics client. Both the writer and the scope are held without ownership and checked when a
 * call is made.
 */
#include "features/notes/edit/qml/note_page_calls.h"

#include "core/providers/platform_providers.h"
#include "features/notes/edit/qml/note_column_writer.h"
#include "providers/provider_scope.h"

#include <stdexcept>

namespace corvella {

namespace {

// Coroutines of their own, over copies of the pointers: a call may still run after the calls that made it.
QCoro::Task<std::optional<Note>> updateThrough(QPointer<NoteColumnWriter> writer, QString id, QJsonObject columns)
{
    // A write that cannot happen must not look like success: NoteEditSession::save catches this
    // and reports saveFailed, keeping the text in the editor.
    if (!writer)
        throw std::runtime_error("the notes are no longer available");
    auto writing = writer->updateColumns(id, columns);
    co_return co_await std::move(writing);
}

QCoro::Task<> refreshThrough(QPointer<NoteColumnWriter> writer, QString id)
{
    if (!writer)
        co_return;
    auto reading = writer->refreshOne(id);
    co_await std::move(reading);
}

} // namespace

NotePageCalls::NotePageCalls(ProviderScope &scope)
    : m_writer(&scope.read(noteColumnWriterProvider))
    , m_scope(&scope)
{
}

QCoro::Task<std::optional<Note>> NotePageCalls::updateColumns(QString noteId, QJsonObject columns) const
{
    // Not a coroutine itself, so the running task holds its own arguments and never refers back to
    // this object.
    return updateThrough(m_writer, std::move(noteId), std::move(columns));
}

QCoro::Task<> NotePageCalls::refreshOne(QString noteId) const
{
    return refreshThrough(m_writer, std::move(noteId));
}

void NotePageCalls::track(QString name, QVariantMap parameters) const
{
    if (m_scope)
        QCoro::connect(m_scope->read(analyticsClientProvider).logEvent(name, parameters), m_scope.data(), [] { });
}

} // namespace corvella
