/*
 * Decides what the ask card says and where a tap leads. askStep looks for a conversation to resume
 * through findTodaysAskSession and otherwise describes a new one; the caller does the navigating.
 * The functions keep no state, and the current time is passed in, so the same input gives the same
 * step.
 */
#include "features/home/home_ask.h"

#include "core/l10n/app_localizations.h"
#include "domain/chat/models/suggested_prompt.h"

namespace corvella {

namespace {

const QString kNewConversation = QStringLiteral("/conversation/new");

} // namespace

QList<HomePrompt> homeAskPrompts(const AppLocalizations &l10n)
{
    QList<HomePrompt> prompts;
    // The library must hold at least three prompts, as first(3) requires that many.
    for (const SuggestedPrompt &prompt : libraryPrompts(l10n).first(3))
        prompts.append({prompt.icon, prompt.label, prompt.prompt});
    return prompts;
}

std::optional<AskSession> findTodaysAskSession(const QList<AskSession> &sessions, const QString &label,
                                               const QDateTime &now)
{
    const QString wanted = label.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // Days are compared in local time: a message from 23:50 yesterday does not count at 00:10,
    // though only 20 minutes old.
    const QDate today = now.toLocalTime().date();
    for (const AskSession &session : sessions) {
        if (session.kind == QLatin1String("document") || session.scope != QLatin1String("all"))
            continue;
        if (session.title.trimmed() != wanted || !session.lastMessageAt || !session.lastMessageAt->isValid())
            continue;
        if (session.lastMessageAt->toLocalTime().date() == today)
            return session;
    }
    return std::nullopt;
}

AskStep askStep(const QList<AskSession> &sessions, const HomePrompt &prompt, const QDateTime &now)
{
    // Title and prompt stay unset, so resuming does not send the question again.
    if (const std::optional<AskSession> today = findTodaysAskSession(sessions, prompt.label, now))
        return {QStringLiteral("/conversation/") + today->id, std::nullopt, std::nullopt, false};
    // The label becomes the title, which is what a later tap is matched against; in another app
    // language the label differs and a new conversation starts.
    return {kNewConversation, prompt.label, prompt.prompt, false};
}

AskStep composerStep()
{
    return {kNewConversation, std::nullopt, std::nullopt, true};
}

QString askHeading(const AppLocalizations &l10n, int noteCount)
{
    // Zero and negative counts share the general heading.
    if (noteCount < 1)
        return l10n.text(QStringLiteral("Chat with your notes"), QStringLiteral("သင့်မှတ်စုတွေနဲ့ စကားပြောပါ"));
    if (noteCount == 1)
        return l10n.text(QStringLiteral("Ask anything about your note"),
                         QStringLiteral("သင့်မှတ်စုအကြောင်း ဘာမဆို မေးပါ"));
    const QString n = QString::number(noteCount);
    // The number stands at a different place in each language, so each sentence is joined around
    // it separately.
    return l10n.text(QStringLiteral("Ask anything across your ") + n + QStringLiteral(" notes"),
                     QStringLiteral("သင့်မှတ်စု ") + n + QStringLiteral(" ခုလုံးထဲက ဘာမဆို မေးပါ"));
}

QString askComposerHint(const AppLocalizations &l10n)
{
    return l10n.text(QStringLiteral("Ask about your notes..."), QStringLiteral("သင့်မှတ်စုတွေအကြောင်း မေးပါ..."));
}

} // namespace corvella
