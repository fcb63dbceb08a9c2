/*
 * Carries out the writes of voice naming with the services read from the app's ProviderScope. The
 * scope is held by a weak pointer and each method copes with its absence: the two column writes
 * throw, loaded() returns none and the others do nothing. applyRenames() and refresh() also catch
 * the failures of their requests and only log them. The two providers at the end give each saver
 * its own instance.
 */
#include "domain/who_spoke/app_voice_naming_writes.h"

#include "core/api/api_providers.h"
#include "core/api/notes_api.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "core/sync/offline_writer.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/who_spoke/speaker_rename_outbox.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <stdexcept>

namespace corvella {

namespace {

const QString kRenameTag = QStringLiteral("WhoSpoke");

// The reference is not guarded any further, so callers use it at once to start a repository call
// and do not keep it across a wait.
ProviderScope &liveScope(const QPointer<ProviderScope> &scope)
{
    if (!scope)
        throw std::runtime_error("the app is closing");
    return *scope;
}

} // namespace

AppVoiceNamingWrites::AppVoiceNamingWrites(ProviderScope &scope)
    : m_scope(&scope)
{ }

// Not a coroutine: when the scope is gone, the exception leaves the call itself, before there is a
// task to await. The call, not just the co_await, therefore belongs inside the caller's try block.
// writeCard() behaves the same way.
QCoro::Task<std::optional<Note>> AppVoiceNamingWrites::writeSpeakers(QString noteId, QJsonArray speakers)
{
    NotesRepository &notes = liveScope(m_scope).read(notesRepositoryProvider);
    const QJsonObject intent{{QStringLiteral("kind"), QStringLiteral("speakers")}, {QStringLiteral("speakers"), speakers}};
    return notes.updateWithIntent(noteId, QJsonObject{{QStringLiteral("speakers"), speakers}}, intent);
}

QCoro::Task<std::optional<Note>> AppVoiceNamingWrites::writeCard(QString noteId, QJsonObject whoSpoke)
{
    NotesRepository &notes = liveScope(m_scope).read(notesRepositoryProvider);
    return notes.updateColumns(noteId, QJsonObject{{QStringLiteral("who_spoke"), whoSpoke}});
}

std::optional<Note> AppVoiceNamingWrites::loaded(QString noteId)
{
    if (!m_scope)
        return std::nullopt;
    // Searches only the notes the notifier holds now, without a request, and returns a copy that
    // later changes to the list do not touch.
    for (const Note &note : m_scope->read(notesProvider).notes()) {
        if (note.id() == noteId)
            return note;
    }
    return std::nullopt;
}

void AppVoiceNamingWrites::publish(const Note &note)
{
    if (m_scope)
        m_scope->read(notesProvider).edits().replaceLocal(note);
}

void AppVoiceNamingWrites::track(QString event, QVariantMap properties)
{
    // Nobody waits for the event: the task is handed over with the scope as its context, and the
    // empty callback discards the outcome.
    if (m_scope)
        QCoro::connect(m_scope->read(analyticsClientProvider).logEvent(event, properties), m_scope.data(), [] { });
}

QCoro::Task<> AppVoiceNamingWrites::applyRenames(QString noteId, QJsonArray renames)
{
    // Copied into the coroutine frame, so nothing after this line reads a member of this object,
    // even once a wait is over.
    QPointer<ProviderScope> scope = m_scope;
    if (!scope)
        co_return;
    OfflineWriter &writer = scope->read(offlineWriterProvider);
    NotesApi *api = &scope->read(notesApiProvider);
    // The id and the renames are captured by value, but api is a plain pointer to what the scope
    // handed out, so it must stay valid until send has run.
    OfflineWriter::Send<void> send = [api, noteId, renames]() -> QCoro::Task<> {
        co_await api->applySpeakerRename(noteId, renames);
    };
    // The alternative to send: it stores the same renames in the outbox under the note's id with
    // the operation "apply", and returns a text naming the note that was queued.
    OfflineWriter::Keep<void> keep = [noteId, renames](OfflineWrite offline) -> QCoro::Task<KeptOffline<void>> {
        co_await offline.enqueue(noteId, QStringLiteral("apply"), speakerRenamePayload(noteId, renames),
                                 kSpeakerRenameOutboxEntity);
        co_return KeptOffline<void>{QStringLiteral("speaker rename queued ") + noteId};
    };
    try {
        co_await writer.write<void>(&writer, kRenameTag, std::move(send), std::move(keep));
    } catch (...) {
        // The names are saved; the texts keep the old ones until the next rename.
        logLine(kRenameTag, QStringLiteral("rename across the note failed: ") + safeErrorText(std::current_exception()));
    }
}

QCoro::Task<> AppVoiceNamingWrites::refresh(QString noteId)
{
    // As in applyRenames(), the local copy means the wait below does not depend on this object
    // staying alive.
    QPointer<ProviderScope> scope = m_scope;
    if (!scope)
        co_return;
    try {
        QCoro::Task<> refreshing = scope->read(notesProvider).edits().refreshOne(noteId);
        co_await std::move(refreshing);
    } catch (...) {
        // The list already shows what was saved; only the backend's rewrite of the texts waits.
        logLine(kRenameTag, QStringLiteral("reading the named note back failed: ") + safeErrorText(std::current_exception()));
    }
}

const Provider<VoiceNameSaver> voiceNameSaverProvider{"voiceNameSaverProvider", [](ProviderScope &scope) {
    return std::make_unique<VoiceNameSaver>(std::make_shared<AppVoiceNamingWrites>(scope));
}};

// PeopleNamesSaver copies this shared pointer for the length of a save, so the writes object can
// outlive the saver that the scope holds.
const Provider<PeopleNamesSaver> peopleNamesSaverProvider{"peopleNamesSaverProvider", [](ProviderScope &scope) {
    return std::make_unique<PeopleNamesSaver>(std::make_shared<AppVoiceNamingWrites>(scope));
}};

} // namespace corvella
