#include "features/notes/topics/topic_questions.h"

#include "core/l10n/app_localizations.h"
#include "logging/log.h"

namespace corvella {

namespace topics {

QString questionFor(const AppLocalizations &l10n, const QString &topic)
{
    if (l10n.isMyanmar())
        return topic + QStringLiteral(" အကြောင်း ဘာတွေ ပြောခဲ့လဲ?");
    return QStringLiteral("What was said about ") + topic + QStringLiteral("?");
}

std::optional<ChatSession> findAskSession(const QList<ChatSession> &sessions, const QString &question)
{
    const QString wanted = question.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const ChatSession &session : sessions) {
        if (!session.isDocument() && session.title.value_or(QString()).trimmed() == wanted)
            return session;
    }
    return std::nullopt;
}

QVariantMap askedEventProperties(bool cached)
{
    return QVariantMap{{QStringLiteral("kind"), QStringLiteral("topic")}, {QStringLiteral("cached"), cached}};
}

} // namespace topics

NoteQuestionAsker::~NoteQuestionAsker() = default;

void NoteQuestionAsker::askAboutNoteOrResume(QPointer<QObject>, Note, QString)
{
    logLine(QStringLiteral("topics"), QStringLiteral("no note chat installed to ask in"));
}

const Provider<NoteQuestionAsker> noteQuestionAskerProvider{
    "noteQuestionAskerProvider", [](ProviderScope &) { return std::make_unique<NoteQuestionAsker>(); }};

} // namespace corvella
