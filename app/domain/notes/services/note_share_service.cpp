#include "domain/notes/services/note_share_service.h"

#include "analytics/analytics_client.h"
#include "core/errors/error_helpers.h"
#include "domain/notes/data/notes_repository.h"
#include "logging/log.h"
#include "random/secure_random.h"

#include <QJsonObject>

namespace corvella {

NoteShareService::NoteShareService(NotesRepository *repository, ReplaceLocal replaceLocal, AnalyticsClient *analytics,
                                   QString webBaseUrl)
    : m_repository(repository)
    , m_replaceLocal(std::move(replaceLocal))
    , m_analytics(analytics)
    , m_webBaseUrl(std::move(webBaseUrl))
{
}

QCoro::Task<QString> NoteShareService::ensureShareLink(Note note)
{
    if (note.shareToken())
        co_return urlForToken(*note.shareToken());
    const QString token = mintToken();
    // Only the token column: writing the whole row from the list's copy would undo what the server changed
    // since (a refinement that finished meanwhile).
    QJsonObject columns;
    columns.insert(QLatin1String("share_token"), token);
    QCoro::Task<std::optional<Note>> saving = m_repository->updateColumnsOnline(note.id(), columns);
    const std::optional<Note> saved = co_await std::move(saving);
    // No row matched: the note is gone on the server, and the link would never open anything.
    if (!saved)
        throw NoteShareError("the note to share was not found");
    m_replaceLocal(*saved);
    try {
        QVariantMap parameters;
        parameters.insert(QLatin1String("note_id"), note.id());
        QCoro::Task<> sending = m_analytics->logEvent(QLatin1String("note_shared"), parameters);
        co_await std::move(sending);
    } catch (const std::exception &error) {
        // The link works either way; only the count of shares misses one.
        logLine(QStringLiteral("NoteShare"), QStringLiteral("event note_shared not sent: ") + safeErrorText(error));
    }
    co_return urlForToken(token);
}

QCoro::Task<> NoteShareService::revokeShareLink(Note note)
{
    if (!note.shareToken())
        co_return;
    QJsonObject columns;
    columns.insert(QLatin1String("share_token"), QJsonValue::Null);
    // On the server only: a removal queued for later would leave the link working while the user is told
    // it stopped.
    QCoro::Task<std::optional<Note>> saving = m_repository->updateColumnsOnline(note.id(), columns);
    const std::optional<Note> saved = co_await std::move(saving);
    if (!saved)
        throw NoteShareError("the shared note was not found");
    m_replaceLocal(*saved);
}

QString NoteShareService::mintToken()
{
    return QString::fromLatin1(secure_random::bytes(16).toHex());
}

QString NoteShareService::urlForToken(const QString &token) const
{
    return m_webBaseUrl + QStringLiteral("/shared/") + token;
}

} // namespace corvella
