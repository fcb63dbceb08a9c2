// Drives the note page from a Qt Quick test: the notes list, the recovery fetch, the network, the keychain,
// the inline edit, the voice memo's transcription and its player, all without a backend.
#include "../player/player_fixture.h"
#include "await_task.h"
#include "features/notes/player/note_player_providers.h"
#include "domain/notes/presentation/note_live_status.h"
#include "features/notes/providers/note_inline_edit_provider.h"
#include "note_detail_world.h"

#include <QCoreApplication>
#include <QQmlEngine>

using namespace corvella;
using namespace corvella::testing;

namespace {

// Looks each note up in two maps keyed by its id, so a test can give several notes different
// states at once. Filling the maps tells no one; whoever changes them has to emit noteChanged
// afterwards.
class ScriptedLiveStatus : public NoteLiveStatus
{
public:
    QHash<QString, VoiceMemoTranscribeStep> steps;
    QHash<QString, QString> errors;
    VoiceMemoTranscribeState transcribeState(const QString &noteId) const override
    {
        // A note without an entry reads as idle, so a page that was never scripted shows no
        // transcription at all.
        VoiceMemoTranscribeState state{steps.value(noteId, VoiceMemoTranscribeStep::idle)};
        if (errors.contains(noteId))
            state.errorMessage = errors.value(noteId);
        return state;
    }
};

} // namespace

class NoteDetailDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int recoveries READ recoveries)
    Q_PROPERTY(QStringList transcribed READ transcribed)
    Q_PROPERTY(QString shownCount READ shownCount)
    Q_PROPERTY(bool playing READ playing)
    Q_PROPERTY(bool playerLoaded READ playerLoaded)
public:
    // The overrides have to be in place before the page reads these providers, so everything is
    // set up while the driver is being built.
    explicit NoteDetailDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        m_world.install(*scope);
        // The scope's provider owns the fake. m_live only borrows it, and is null until this
        // factory has run.
        scope->overrideWith(noteLiveStatusProvider, [this](ProviderScope &) -> std::unique_ptr<NoteLiveStatus> {
            auto made = std::make_unique<ScriptedLiveStatus>();
            m_live = made.get();
            return made;
        });
        // Reading the provider makes the factory run now, so setTranscribing has an object to
        // write to even before any page asks for the status.
        scope->read(noteLiveStatusProvider);
        // Comes after the world's install, because it reads the audio store and must get the one
        // in the test's folder.
        installPlayer();
    }

    // Counts fetches as they begin, so one that still waits for its answer is already included.
    int recoveries() const { return int(m_world.recovery->asked.size()); }
    QStringList transcribed() const { return m_world.transcriber->started; }

    // The note's player has its recording in hand.
    bool playerLoaded() const { return m_player.player && !m_player.player->filePath.isEmpty(); }
    bool playing() const { return m_player.player && m_player.player->isPlaying(); }
    // Keeps a recording of the note (whose id must be a UUID) on this device, as a voice memo leaves it.
    Q_INVOKABLE void storeRecording(const QString &noteId)
    {
        LocalAudioStore &store = m_scope->read(localAudioStoreProvider);
        // The save is finished before the revision is bumped, so whoever looks again because of
        // the bump finds the recording in place.
        awaitTask(store.save(QByteArray(4096, 'a'), noteId, 30));
        m_scope->read(localAudioRevisionProvider).bump();
    }

    // Notes by kind: "simple" (text), "summarized" (text and an overview), "failedMemo" (no text, failed,
    // with stored audio), "withAudio" (text and a recording in the cloud).
    Q_INVOKABLE void listNote(const QString &id, const QString &kind)
    {
        // Only the in-memory server gets the note; the list shows it once a page is fetched, as
        // loadList does. A kind that noteOfKind doesn't know still gives a note, with a title but
        // no text.
        m_world.source.server.append(noteOfKind(id, kind));
    }
    Q_INVOKABLE void loadList() { awaitTask(m_scope->read(notesProvider).start(QStringLiteral("u1"))); }
    Q_INVOKABLE void answerRecovery(const QString &foundKind)
    {
        // Earlier answers are dropped, so an empty kind means "not found". The note is filed under
        // the last id asked for, yet the signal wakes every waiting fetch: with "a" and then "b"
        // waiting, "simple" gives "b" a note and "a" nothing.
        m_world.recovery->found.clear();
        if (!foundKind.isEmpty() && !m_world.recovery->asked.isEmpty())
            m_world.recovery->found.insert(m_world.recovery->asked.last(), noteOfKind(m_world.recovery->asked.last(), foundKind));
        emit m_world.recovery->answer();
    }
    Q_INVOKABLE void goOffline() { m_world.connectivity->goOffline(); }
    Q_INVOKABLE void goOnline() { m_world.connectivity->setKinds({ConnectionKind::wifi}); }
    Q_INVOKABLE void setShownCount(const QString &value)
    {
        m_world.keychain->setItem(NoteDetailScreenStateKey(), value);
    }
    // Reads back what the page or setShownCount stored; a key that was never written gives an
    // empty string.
    QString shownCount() const { return m_world.keychain->items().value(NoteDetailScreenStateKey()); }
    Q_INVOKABLE void setInlineEdit(const QString &noteId, bool dirty)
    {
        m_scope->read(noteInlineEditProvider, noteId).set(NoteInlineEdit{QStringLiteral("transcript"), dirty});
    }
    Q_INVOKABLE bool hasInlineEdit(const QString &noteId)
    {
        return m_scope->read(noteInlineEditProvider, noteId).edit().has_value();
    }
    // Busy, or failed with the given message (none when empty).
    Q_INVOKABLE void setTranscribing(const QString &noteId, bool busy, const QString &error = {})
    {
        // Not busy means the error step, not idle, so a note can't return to idle through this
        // call.
        m_live->steps[noteId] = busy ? VoiceMemoTranscribeStep::transcribing : VoiceMemoTranscribeStep::error;
        // The entry is removed rather than set to an empty text, so transcribeState leaves the
        // message unset.
        if (error.isEmpty())
            m_live->errors.remove(noteId);
        else
            m_live->errors[noteId] = error;
        // Emitted last, since a listener may call transcribeState at once and must see both the
        // new step and the new message.
        emit m_live->noteChanged(noteId);
    }

private:
    static QString NoteDetailScreenStateKey() { return QStringLiteral("tabletop_hint_shown_count"); }

    static Note noteOfKind(const QString &id, const QString &kind)
    {
        NoteFields fields;
        if (kind == QStringLiteral("simple")) {
            fields.originalText = QStringLiteral("Plain words of the note.");
        } else if (kind == QStringLiteral("summarized")) {
            fields.originalText = QStringLiteral("Words of a meeting.");
            fields.transcriptionMode = QStringLiteral("summary");
            fields.summary = QStringLiteral("What was decided.");
        } else if (kind == QStringLiteral("long")) {
            // Adds up to 78,890 characters, for tests that need a text far longer than one screen.
            for (int i = 0; i < 2000; ++i)
                fields.originalText += QStringLiteral("Sentence number %1 of a long meeting. ").arg(i);
            fields.transcriptionMode = QStringLiteral("simple");
        } else if (kind == QStringLiteral("withAudio")) {
            fields.originalText = QStringLiteral("Words of a voice memo.");
            // For the id "n1" this gives "u1/n1.m4a", under the same user that detailNote writes
            // into the note.
            fields.audioStoragePath = QStringLiteral("u1/") + id + QStringLiteral(".m4a");
            fields.audioDurationSeconds = 30.0;
        } else if (kind == QStringLiteral("failedMemo")) {
            fields.transcriptionStatus = QStringLiteral("failed");
            fields.audioStoragePath = QStringLiteral("u1/") + id + QStringLiteral(".m4a");
        }
        return detailNote(id, std::move(fields));
    }

    // The note player plays through the fixture's fake player, from the world's store.
    void installPlayer()
    {
        // Works on a copy of the fixture's services and swaps two of them, so the player finds
        // what storeRecording saved and its own changes bump the same revision.
        NotePlayerServices services = m_player.services();
        services.store = &m_scope->read(localAudioStoreProvider);
        services.localAudioChanged = [scope = m_scope] { scope->read(localAudioRevisionProvider).bump(); };
        m_scope->overrideWith(notePlayerServicesProvider,
                              [services](ProviderScope &) { return std::make_unique<NotePlayerServices>(services); });
    }

    // Borrowed from the engine; the driver must not be used once the scope is gone.
    ProviderScope *m_scope;
    PlayerFixture m_player;
    // Holds the list source and the temporary folder that the scope's providers work on, so it has
    // to live as long as they are in use.
    NoteDetailWorld m_world;
    ScriptedLiveStatus *m_live = nullptr;
};

static void registerNoteDetailDriver()
{
    // The engine builds the driver when QML first uses it and then owns it. Until that first use
    // none of the overrides exist, so a test should touch the driver before it creates the page.
    qmlRegisterSingletonType<NoteDetailDriver>("NoteDetailTest", 1, 0, "NoteDetailDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new NoteDetailDriver(ProviderScope::ofEngine(engine));
    });
}
// Runs while the application object is being constructed, so the type is known before an engine
// loads the test's QML.
Q_COREAPP_STARTUP_FUNCTION(registerNoteDetailDriver)

#include "note_detail_driver.moc"
