/*
 * Renames and deletes conversations on behalf of a view. Each action asks the host first, sends
 * one filtered query to chat_sessions, and after success tells the conversation lists before it
 * shows a toast. Host and scope are weak and tested again after the awaits: a change the server
 * has accepted is still announced when the view has gone, and the result still reports it.
 */
#include "domain/chat/actions/chat_session_actions.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/session/session_providers.h"
#include "domain/chat/state/chat_drafts_notifier.h"
#include "domain/chat/state/chat_session_events.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace corvella {

namespace {

const QString actionsTag = QStringLiteral("chatSessionActions");

// Call it from inside a catch block, since it takes the exception being handled. The failure is
// logged even when no view is left to show it.
void showFailure(const QPointer<ChatSessionHost> &host, const QString &what)
{
    const std::exception_ptr failure = std::current_exception();
    logLine(actionsTag, what + QStringLiteral(" failed: ") + safeErrorText(failure));
    if (host && host->isShown())
        host->showError(friendlyErrorMessage(failure));
}

// The lists that show conversations: the assistant's own is made again, the notes' ones load again.
void announceSessionsChanged(ProviderScope &scope)
{
    scope.invalidate(chatSessionsProvider);
    emit scope.read(chatSessionEventsProvider).sessionsChanged();
}

} // namespace

QString collapsedChatTitle(const QString &typed)
{
    // The Unicode option makes \s match spaces beyond ASCII, such as the no-break space. Trimming
    // comes last because a run of spaces at either end has by then become a single one.
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return QString(typed).replace(spaces, QStringLiteral(" ")).trimmed();
}

QString chatTitleForField(const QString &title)
{
    // Counts graphemes, not QChars, so the cut cannot split an emoji or a letter from its
    // combining marks. With a limit of 3, "abcd" reaches the third boundary at position 3 and
    // gives "abc"; a shorter title runs out of boundaries and comes back whole.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, title);
    int count = 0;
    while (graphemes.toNextBoundary() >= 0) {
        if (++count == chatTitleMaxLength)
            return title.left(graphemes.position());
    }
    return title;
}

QCoro::Task<std::optional<QString>> chatRenameSession(QPointer<ProviderScope> scope, QPointer<ChatSessionHost> host,
                                                      QString currentTitle, QString sessionId)
{
    if (!host)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> asking = host->askName(currentTitle);
    const std::optional<QString> typed = co_await std::move(asking);
    // A dismissed question becomes an empty title and so ends like a blank name, with nothing
    // sent. The title is collapsed before it is cut, so surplus spaces do not use up the limit.
    const QString title = typed ? chatTitleForField(collapsedChatTitle(*typed)) : QString();
    if (title.isEmpty() || title == collapsedChatTitle(currentTitle) || !host || !host->isShown() || !scope)
        co_return std::nullopt;
    if (!host->requireOnline())
        co_return std::nullopt;
    try {
        PostgrestQuery query = scope->read(supabaseClientProvider).from(QStringLiteral("chat_sessions"));
        // The id filter confines the update to this one conversation.
        query.update(QJsonObject{{QStringLiteral("title"), title}}).eq(QStringLiteral("id"), sessionId);
        QCoro::Task<PostgrestResponse> sending = query.execute();
        co_await std::move(sending);
    } catch (...) {
        showFailure(host, QStringLiteral("rename"));
        co_return std::nullopt;
    }
    // Does not depend on the host: the new title is stored, so the lists must load it even if the
    // view was closed meanwhile.
    if (scope)
        announceSessionsChanged(*scope);
    if (host && host->isShown())
        host->showSuccess(l10nText(QStringLiteral("Renamed"), QStringLiteral("အမည်ပြောင်းပြီးပါပြီ")));
    co_return title;
}

QCoro::Task<bool> chatDeleteSession(QPointer<ProviderScope> scope, QPointer<ChatSessionHost> host, QString sessionId)
{
    if (!host || !host->requireOnline())
        co_return false;
    QCoro::Task<bool> confirming = host->confirmDelete();
    const bool confirmed = co_await std::move(confirming);
    if (!confirmed || !host || !host->isShown() || !scope)
        co_return false;
    try {
        PostgrestQuery query = scope->read(supabaseClientProvider).from(QStringLiteral("chat_sessions"));
        query.remove().eq(QStringLiteral("id"), sessionId);
        QCoro::Task<PostgrestResponse> sending = query.execute();
        co_await std::move(sending);
    } catch (...) {
        showFailure(host, QStringLiteral("delete"));
        co_return false;
    }
    if (scope) {
        announceSessionsChanged(*scope);
        // Removed after the delete has succeeded, so a failed delete keeps the unsent draft.
        scope->read(chatDraftsProvider).removeDraft(sessionId);
    }
    if (host && host->isShown())
        host->showSuccess(l10nText(QStringLiteral("Deleted"), QStringLiteral("ဖျက်ပြီးပါပြီ")));
    co_return true;
}

} // namespace corvella
