#include "features/notes/detail/note_detail_samples.h"

#include "audio/media_backend.h"
#include "core/errors/error_helpers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/store/standalone_audio_surroundings.h"
#include "features/notes/detail/note_detail_seams.h"
#include "features/notes/player/note_player_providers.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>

#include <stdexcept>

namespace corvella {

namespace {

// Holds what the gallery lists and nothing else; writes are refused.
class SampleNotesSource : public QObject, public NotesListSource
{
public:
    QList<Note> notes;
    // The gallery's recordings: none, in a folder of its own.
    QTemporaryDir recordings;

    // Hands over the whole list as a single page and reports the end, whatever page size or time
    // is asked for.
    QCoro::Task<NotesPage> fetchPage(int, std::optional<Timestamp>, NotesScope) override
    {
        NotesPage page;
        page.notes = notes;
        page.reachedEnd = true;
        co_return page;
    }
    QCoro::Task<std::optional<Note>> fetchOne(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<Note>> hydrate() override { co_return notes; }
    QCoro::Task<qint64> countNotes(NotesScope) override { co_return qint64(notes.size()); }
    QCoro::Task<Note> insert(QJsonObject) override { throw std::logic_error("sample notes are read-only"); }
    QCoro::Task<Note> updateFull(Note) override { throw std::logic_error("sample notes are read-only"); }
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override { co_return std::nullopt; }
    QCoro::Task<> deleteNote(QString) override { co_return; }
    QCoro::Task<> deleteMany(QStringList) override { co_return; }
};

// Answers each recovery with no note, so a page whose id is not listed ends its search
// empty-handed instead of waiting for a backend.
class NoRecovery : public NoteRecoverySource
{
public:
    QCoro::Task<std::optional<Note>> fetch(QString) override { co_return std::nullopt; }
};

// Plays what the gallery's folder holds; a recording in the cloud stays there, as no backend answers.
std::unique_ptr<NotePlayerServices> samplePlayerServices(ProviderScope &scope)
{
    auto services = std::make_unique<NotePlayerServices>();
    services->makePlayer = makeMediaPlayer;
    services->store = &scope.read(localAudioStoreProvider);
    // An empty answer stands for a row that was not found, so the player gets no fresh columns
    // from here.
    services->selectColumns = [](QString, QString) -> QCoro::Task<std::optional<QJsonObject>> { co_return std::nullopt; };
    services->signedUrl = [](QString, int) -> QCoro::Task<QUrl> {
        throw std::runtime_error("sample notes keep no recordings in the cloud");
        // Never reached, but the co_return makes this lambda a coroutine: the error then travels
        // in the task to whoever awaits it instead of being thrown by the call.
        co_return QUrl();
    };
    services->rewrite = [](const QUrl &url) { return url; };
    services->networkStatus = [] { return NetworkStatus::online; };
    services->isOnline = [] { return true; };
    services->localAudioChanged = [] {};
    services->uploadAudioKbps = [] { return 64; };
    return services;
}

} // namespace

std::unique_ptr<LocalAudioStore> standaloneLocalAudioStore(const QString &folder)
{
    // The surroundings receive nothing but a clock.
    return std::make_unique<LocalAudioStore>(
        folder, std::make_unique<StandaloneAudioSurroundings>([] { return Timestamp::now(); }));
}

bool NoteDetailSamples::list(QObject *context, const QVariantMap &row)
{
    ProviderScope *scope = ProviderScope::of(context);
    if (!scope)
        return false;
    // Shared by all calls. The pointer turns null when the scope that owns the source is
    // destroyed, and the next call then sets up a new source and new overrides.
    static QPointer<SampleNotesSource> source;
    if (!source) {
        source = new SampleNotesSource;
        source->setParent(scope);
        SampleNotesSource *held = source;
        scope->overrideWith(notesProvider, [held](ProviderScope &) { return std::make_unique<NotesNotifier>(*held); });
        scope->overrideWith(noteRecoverySourceProvider,
                            [](ProviderScope &) -> std::unique_ptr<NoteRecoverySource> { return std::make_unique<NoRecovery>(); });
        const QString folder = held->recordings.path();
        scope->overrideWith(localAudioStoreProvider, [folder](ProviderScope &) { return standaloneLocalAudioStore(folder); });
        scope->overrideWith(notePlayerServicesProvider, samplePlayerServices);
        // Runs once per source and after the overrides, since reading the provider earlier would
        // build the list without them. Nothing waits for the start to finish.
        QCoro::connect(scope->read(notesProvider).start(QStringLiteral("sample-user")), scope, [] {});
    }
    try {
        // Parsing comes first, so a row that throws leaves both the source and the list untouched.
        const Note note = Note::fromJson(QJsonObject::fromVariantMap(row));
        // The source needs the note for later fetches, and the list needs it at once, because it
        // may have been loaded before this note was added.
        source->notes.append(note);
        scope->read(notesProvider).edits().insertRecovered(note);
        return true;
    } catch (const std::exception &error) {
        logLine(QStringLiteral("notes"), QStringLiteral("a sample note could not be read: ") + safeErrorText(error));
        return false;
    }
}

} // namespace corvella
