/*
 * Backs the note page's providers with default objects, each made by a lambda at the end. Recovery
 * and transcription do real work, passing the call on to the notes repository or to the note's own
 * notifier, while the folder mover logs and the profile answers with no value. The view registry
 * and the action registry are string-keyed tables: the first is filled here and announces changes,
 * the second starts empty and is searched on each run. Objects borrowed from elsewhere are held
 * through QPointer, so a call made after they are gone ends quietly.
 */
#include "features/notes/detail/note_detail_seams.h"

#include "domain/notes/data/notes_repository.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"
#include "logging/log.h"

namespace corvella {

namespace {

class RepositoryRecovery : public NoteRecoverySource
{
public:
    explicit RepositoryRecovery(NotesRepository &repository)
        : m_repository(&repository)
    {
    }
    // The id is taken by value because a coroutine keeps its own copy of such a parameter, which
    // stays valid while the fetch is suspended. A repository already destroyed gives no note, the
    // same answer type as a note that was not found.
    QCoro::Task<std::optional<Note>> fetch(QString noteId) override
    {
        QPointer<NotesRepository> repository = m_repository;
        if (!repository)
            co_return std::nullopt;
        co_return co_await repository->fetchOneOrCached(noteId);
    }

private:
    QPointer<NotesRepository> m_repository;
};

// The note's own transcription, in the language and style the note carries.
class NotifierTranscriber : public VoiceMemoTranscriber
{
public:
    explicit NotifierTranscriber(ProviderScope &scope)
        : m_scope(&scope)
    {
    }
    // The note is a copy for the same reason: its language and style can still be read whatever
    // happens to the caller's object. A missing scope or notifier ends the task normally, so the
    // awaiting caller gets no sign that nothing was transcribed.
    QCoro::Task<> transcribeNow(Note note) override
    {
        if (!m_scope)
            co_return;
        // Held for the run, so that the note's transcription outlives a page closed meanwhile.
        ProviderWatch<VoiceMemoTranscribeNotifier> notifier = m_scope->watch(voiceMemoTranscribeProvider, note.id());
        if (!notifier.get())
            co_return;
        auto running = notifier.get()->transcribeNow(note.language(), note.styleId(), note.styleName());
        co_await std::move(running);
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

NoteRecoverySource::~NoteRecoverySource() = default;
NoteFolderMover::~NoteFolderMover() = default;
VoiceMemoTranscriber::~VoiceMemoTranscriber() = default;
NoteDetailProfile::~NoteDetailProfile() = default;

void NoteFolderMover::openMoveSheet(QPointer<QQuickItem>, QString)
{
    logLine(QStringLiteral("notes"), QStringLiteral("moving a note to a folder is not available yet"));
}

QCoro::Task<> VoiceMemoTranscriber::transcribeNow(Note)
{
    logLine(QStringLiteral("notes"), QStringLiteral("transcribing a voice memo again is not available yet"));
    // This statement is what makes the function a coroutine: the caller gets a task it can await
    // like that of an override, already finished once the line is logged.
    co_return;
}

std::optional<int> NoteDetailProfile::audioRetentionDays() const
{
    return std::nullopt;
}

std::optional<QString> NoteDetailProfile::styleLevel(const QString &) const
{
    return std::nullopt;
}

// Listeners hear only of real changes, and only after the table holds the new address, so reading
// the slot from a changed() handler gives the new value. An unknown slot reads as an empty
// address, so setting an empty one there is silent too.
void NoteDetailViews::setComponent(const QString &slot, const QString &address)
{
    if (m_components.value(slot) == address)
        return;
    m_components.insert(slot, address);
    emit changed();
}

// Installing a second handler for an id replaces the first, and an empty function uninstalls it.
// An empty function must not be stored: run() calls whatever it finds, and calling an empty
// std::function throws.
void NotePageActions::setHandler(const QString &id, Handler handler)
{
    if (handler)
        m_handlers.insert(id, std::move(handler));
    else
        m_handlers.remove(id);
}

// True means that a handler was called, not that its action succeeded: handlers return nothing.
bool NotePageActions::run(const QString &id, QPointer<QQuickItem> context, NoteDetailScreenState *page) const
{
    const auto handler = m_handlers.constFind(id);
    if (handler == m_handlers.constEnd()) {
        logLine(QStringLiteral("notes"), QStringLiteral("the note action \"%1\" is not available yet").arg(id));
        return false;
    }
    (*handler)(std::move(context), page);
    return true;
}

const Provider<NoteRecoverySource> noteRecoverySourceProvider{"noteRecoverySourceProvider", [](ProviderScope &scope) {
    return std::unique_ptr<NoteRecoverySource>(std::make_unique<RepositoryRecovery>(scope.read(notesRepositoryProvider)));
}};
const Provider<NoteFolderMover> noteFolderMoverProvider{"noteFolderMoverProvider", [](ProviderScope &) {
    return std::make_unique<NoteFolderMover>();
}};
// The scope itself is handed over, not a notifier, because the notifier is chosen by note id,
// which is known only when transcribeNow is called.
const Provider<VoiceMemoTranscriber> voiceMemoTranscriberProvider{"voiceMemoTranscriberProvider", [](ProviderScope &scope) {
    return std::unique_ptr<VoiceMemoTranscriber>(std::make_unique<NotifierTranscriber>(scope));
}};
const Provider<NoteDetailProfile> noteDetailProfileProvider{"noteDetailProfileProvider", [](ProviderScope &) {
    return std::make_unique<NoteDetailProfile>();
}};
// Slot names are plain strings, so a misspelt one fails silently: it fills a slot nobody reads and
// leaves the intended one empty. The changed() signals sent while filling reach no one, as the
// object has only just been made.
const Provider<NoteDetailViews> noteDetailViewsProvider{"noteDetailViewsProvider", [](ProviderScope &) {
    auto views = std::make_unique<NoteDetailViews>();
    const QString body = QStringLiteral("qrc:/qt/qml/Corvella/NoteBody/");
    views->setComponent(QStringLiteral("bodyCard"), body + QStringLiteral("NoteBodyCard.qml"));
    views->setComponent(QStringLiteral("createdLine"), body + QStringLiteral("NoteCreatedLine.qml"));
    views->setComponent(QStringLiteral("header"), body + QStringLiteral("NoteCollapsingHeader.qml"));
    views->setComponent(QStringLiteral("wideTitle"), body + QStringLiteral("NoteWideTitle.qml"));
    views->setComponent(QStringLiteral("playerBar"), QStringLiteral("qrc:/qt/qml/Corvella/NotePlayerBar/NotePagePlayerBar.qml"));
    views->setComponent(QStringLiteral("summaryView"), QStringLiteral("qrc:/qt/qml/Corvella/NoteSummary/NoteSummaryView.qml"));
    return views;
}};
const Provider<NotePageActions> notePageActionsProvider{"notePageActionsProvider", [](ProviderScope &) {
    return std::make_unique<NotePageActions>();
}};

} // namespace corvella
