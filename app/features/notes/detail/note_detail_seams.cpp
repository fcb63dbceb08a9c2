#include "features/notes/detail/note_detail_seams.h"

#include "features/notes/data/notes_repository.h"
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

void NoteDetailViews::setComponent(const QString &slot, const QString &address)
{
    if (m_components.value(slot) == address)
        return;
    m_components.insert(slot, address);
    emit changed();
}

const Provider<NoteRecoverySource> noteRecoverySourceProvider{"noteRecoverySourceProvider", [](ProviderScope &scope) {
    return std::unique_ptr<NoteRecoverySource>(std::make_unique<RepositoryRecovery>(scope.read(notesRepositoryProvider)));
}};
const Provider<NoteFolderMover> noteFolderMoverProvider{"noteFolderMoverProvider", [](ProviderScope &) {
    return std::make_unique<NoteFolderMover>();
}};
const Provider<VoiceMemoTranscriber> voiceMemoTranscriberProvider{"voiceMemoTranscriberProvider", [](ProviderScope &) {
    return std::make_unique<VoiceMemoTranscriber>();
}};
const Provider<NoteDetailProfile> noteDetailProfileProvider{"noteDetailProfileProvider", [](ProviderScope &) {
    return std::make_unique<NoteDetailProfile>();
}};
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

} // namespace corvella
