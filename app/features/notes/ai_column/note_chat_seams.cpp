/*
 * Supplies the default seams that the provider creates until an override takes their place, along
 * with the chat key and the rules for which lead tiles a note gets. The default sheets log a line
 * and complete at once, so a caller awaiting them goes on without a view. Most addresses are empty
 * here; the version history row is the exception.
 */
#include "features/notes/ai_column/note_chat_seams.h"

#include "domain/who_spoke/who_spoke.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {
const QString kTag = QStringLiteral("noteAi");
} // namespace

QString NoteChatRequest::key() const
{
    // Session "s1" without a question gives "chat:s1:", a fresh chat asking "Why?" gives
    // "chat:new:Why?".
    return QStringLiteral("chat:") + sessionId.value_or(QStringLiteral("new")) + QLatin1Char(':') + initialPrompt.value_or(QString());
}

NoteChatSeams::~NoteChatSeams() = default;

QString NoteChatSeams::chatViewComponent() const
{
    return {};
}

QCoro::Task<> NoteChatSeams::showChatSheet(QPointer<QQuickItem>, NoteChatRequest)
{
    logLine(kTag, QStringLiteral("the chat about a note is not available yet"));
    co_return;
}

QCoro::Task<> NoteChatSeams::showDocumentSheet(QPointer<QQuickItem>, ChatDocumentArgs, QString)
{
    logLine(kTag, QStringLiteral("documents from a note are not available yet"));
    co_return;
}

void NoteChatSeams::openStudySet(QPointer<QQuickItem>, QString, QString, PracticeSet)
{
    logLine(kTag, QStringLiteral("practice sets are not available yet"));
}

void NoteChatSeams::chatListChanged() { }

QString NoteChatSeams::whoSpokeTileComponent() const
{
    return {};
}

QString NoteChatSeams::studyTilesComponent() const
{
    return {};
}

QString NoteChatSeams::recordingChipComponent() const
{
    return {};
}

QString NoteChatSeams::versionHistoryRowComponent() const
{
    return QStringLiteral("qrc:/qt/qml/Corvella/NoteVersions/NoteVersionHistoryRow.qml");
}

bool showsStudyPack(const Note &note)
{
    // A note without a category compares unequal to the wrapped value, so it gets no study tiles.
    return note.category() == std::optional<QString>(QStringLiteral("lecture"));
}

bool whoSpokeShows(const Note &note)
{
    return whoSpokeTileShows(note);
}

const Provider<NoteChatSeams> noteChatSeamsProvider{"noteChatSeamsProvider", [](ProviderScope &) {
    return std::make_unique<NoteChatSeams>();
}};

} // namespace corvella
