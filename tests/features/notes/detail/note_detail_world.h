/*
 * Replaces the providers the note page depends on with fakes, and gives the test a handle on each
 * of them. NoteDetailWorld::install registers the factories; when one runs, it hands its fake to
 * the scope and leaves a raw pointer in the world. The closing reads in install run those
 * factories at once, so the pointers can be used as soon as it returns. The list source and the
 * audio folder are different: they belong to the world itself, which therefore has to outlive the
 * scope's use of them.
 */
#pragma once

// A provider scope for the note page without a backend: a notes list over an in-memory source, a recovery
// fetch the test answers by hand, an in-memory keychain, a connectivity source the test switches, recorded
// analytics, and a local audio store in a folder of the test's own.

#include "core/network/connectivity_providers.h"
#include "core/network/connectivity_state.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "connectivity/fake_connectivity_source.h"
#include "coro/next_emission.h"
#include "domain/audio/store/local_audio_providers.h"
#include "features/notes/detail/note_detail_samples.h"
#include "features/notes/detail/note_detail_seams.h"
#include "domain/notes/state/notes_providers.h"
#include "keychain/in_memory_keychain_store.h"
#include "providers/provider_scope.h"

#include <QHash>
#include <QTemporaryDir>

#include <QCoroTask>

#include <memory>
#include <stdexcept>

namespace corvella::testing {

// Id, user and both timestamps are overwritten whatever the caller passed; a title is kept if
// there is one. For the id "n1" the default is "Title of n1".
inline Note detailNote(const QString &id, NoteFields fields = {})
{
    fields.id = id;
    fields.userId = QStringLiteral("u1");
    if (fields.title.isEmpty())
        fields.title = QStringLiteral("Title of ") + id;
    // A fixed moment keeps runs alike. All sample notes share it, so their creation time can't
    // tell them apart in a sort.
    fields.createdAt = Timestamp::fromUsecsSinceEpoch(1'780'000'000'000'000);
    fields.updatedAt = fields.createdAt;
    return Note(std::move(fields));
}

// Serves the list from memory. Updates and deletes succeed without touching server, so a later
// fetch still returns what the test put there.
class ListSource : public NotesListSource
{
public:
    QList<Note> server;
    bool broken = false;

    // The cursor is ignored and each page claims to be the last: with 30 notes and a limit of 20,
    // the caller gets the first 20 and stops. Keep a test's list within the limit if all of it
    // should show.
    QCoro::Task<NotesPage> fetchPage(int limit, std::optional<Timestamp>, NotesScope) override
    {
        // Thrown inside a coroutine, so the caller meets it when awaiting the task and not at the
        // call.
        if (broken)
            throw std::runtime_error("permission denied");
        NotesPage page;
        page.notes = server.mid(0, limit);
        page.reachedEnd = true;
        co_return page;
    }
    QCoro::Task<std::optional<Note>> fetchOne(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<Note>> hydrate() override { co_return QList<Note>(); }
    QCoro::Task<qint64> countNotes(NotesScope) override { co_return qint64(server.size()); }
    // Without a co_return this is a plain function, so it throws straight from the call and a
    // stray insert shows up at once.
    QCoro::Task<Note> insert(QJsonObject) override { throw std::logic_error("not used"); }
    QCoro::Task<Note> updateFull(Note note) override { co_return note; }
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override { co_return std::nullopt; }
    QCoro::Task<> deleteNote(QString) override { co_return; }
    QCoro::Task<> deleteMany(QStringList) override { co_return; }
};

// Answers a recovery only when the test says so, so that the page can be seen while it waits.
class HeldRecovery : public QObject, public NoteRecoverySource
{
    Q_OBJECT
public:
    QStringList asked;
    QHash<QString, Note> found;
    bool fails = false;

    // The id is taken by value because the coroutine goes on after the caller's string may be
    // gone.
    QCoro::Task<std::optional<Note>> fetch(QString noteId) override
    {
        // Noted before the first wait, so the test can see the request while the page is still
        // waiting.
        asked.append(noteId);
        auto answered = nextEmission(this, &HeldRecovery::answer);
        // False when this fake was destroyed with its scope while the fetch still waited: touch nothing of it.
        if (!co_await answered)
            co_return std::nullopt;
        // Checked after the answer, so a failure also comes when the test chooses, and it wins
        // over a note in found.
        if (fails)
            throw std::runtime_error("no connection");
        if (found.contains(noteId))
            co_return found.value(noteId);
        co_return std::nullopt;
    }

signals:
    // One emission wakes all the fetches waiting at that moment; a later fetch needs another.
    void answer();
};

class RecordedAnalytics : public AnalyticsClient
{
public:
    QList<QPair<QString, QVariantMap>> events;
    QCoro::Task<void> logEvent(QString name, QVariantMap parameters) override
    {
        // Events stay in the order they were logged. The other calls complete without leaving a
        // trace.
        events.append({name, parameters});
        co_return;
    }
    QCoro::Task<void> logScreenView(QString) override { co_return; }
    QCoro::Task<void> setUserProperty(QString, std::optional<QString>) override { co_return; }
    QCoro::Task<void> setUserId(std::optional<QString>) override { co_return; }
};

class CountingTranscriber : public VoiceMemoTranscriber
{
public:
    QStringList started;
    // Only notes the id and finishes at once. The note itself doesn't change, so any progress the
    // page should show has to be scripted through its live status.
    QCoro::Task<> transcribeNow(Note note) override
    {
        started.append(note.id());
        co_return;
    }
};

// Installs the fakes into a scope; the fakes are owned by the scope's providers.
struct NoteDetailWorld
{
    // The folder and the recordings in it are deleted together with the world.
    QTemporaryDir dir;
    ListSource source;
    // This pointer and those below are null before install and dangle once the scope has destroyed
    // its providers.
    HeldRecovery *recovery = nullptr;
    InMemoryKeychainStore *keychain = nullptr;
    FakeConnectivitySource *connectivity = nullptr;
    RecordedAnalytics *analytics = nullptr;
    CountingTranscriber *transcriber = nullptr;

    void install(ProviderScope &scope)
    {
        ListSource *list = &source;
        // The notifier is built on the world's own source, so notes appended before or after this
        // call are both seen by the next fetch.
        scope.overrideWith(notesProvider, [list](ProviderScope &) { return std::make_unique<NotesNotifier>(*list); });
        // The factory captures this, so the world must stay at the same address for as long as the
        // scope can build providers.
        scope.overrideWith(noteRecoverySourceProvider, [this](ProviderScope &) -> std::unique_ptr<NoteRecoverySource> {
            auto made = std::make_unique<HeldRecovery>();
            recovery = made.get();
            return made;
        });
        scope.overrideWith(keychainStoreProvider, [this](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto made = std::make_unique<InMemoryKeychainStore>();
            keychain = made.get();
            return made;
        });
        scope.overrideWith(connectivitySourceProvider, [this](ProviderScope &) -> std::unique_ptr<ConnectivitySource> {
            auto made = std::make_unique<FakeConnectivitySource>();
            connectivity = made.get();
            return made;
        });
        scope.overrideWith(analyticsClientProvider, [this](ProviderScope &) -> std::unique_ptr<AnalyticsClient> {
            auto made = std::make_unique<RecordedAnalytics>();
            analytics = made.get();
            return made;
        });
        scope.overrideWith(voiceMemoTranscriberProvider, [this](ProviderScope &) -> std::unique_ptr<VoiceMemoTranscriber> {
            auto made = std::make_unique<CountingTranscriber>();
            transcriber = made.get();
            return made;
        });
        // The path is copied, so this factory doesn't need the world itself, though the folder
        // must still exist.
        const QString folder = dir.path();
        scope.overrideWith(localAudioStoreProvider, [folder](ProviderScope &) { return standaloneLocalAudioStore(folder); });
        // These reads run the factories now. Without them a test that used a pointer before the
        // page had asked for its provider would go through null.
        scope.read(noteRecoverySourceProvider);
        scope.read(keychainStoreProvider);
        scope.read(analyticsClientProvider);
        scope.read(voiceMemoTranscriberProvider);
        // Reached through the online state, which builds the connectivity source it listens to and
        // so fills that pointer.
        scope.read(isOnlineProvider);
    }
};

} // namespace corvella::testing
