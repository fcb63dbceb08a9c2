#include "features/home/home_ask.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace {

const QString kNewConversation = QStringLiteral("/conversation/new");

} // namespace

QList<HomePrompt> homeAskPrompts(const AppLocalizations &l10n)
{
    return {
        {QStringLiteral("checklist"), l10n.text(QStringLiteral("What's on my plate?"), QStringLiteral("ဘာတွေ လုပ်စရာရှိလဲ?")),
         l10n.text(QStringLiteral("What's on my plate? List the open tasks and commitments from my recent notes."),
                   QStringLiteral("ဘာတွေ လုပ်စရာရှိလဲ? မကြာသေးခင်က မှတ်စုတွေထဲက မပြီးသေးတဲ့ အလုပ်တွေနဲ့ ကတိတွေကို စာရင်းပြုစုပေးပါ။"))},
        {QStringLiteral("trend"), l10n.text(QStringLiteral("Recent themes"), QStringLiteral("မကြာသေးမီက အကြောင်းအရာများ"), "home"),
         l10n.text(QStringLiteral("What themes come up most in my recent notes?"),
                   QStringLiteral("မကြာသေးခင်က မှတ်စုတွေမှာ ဘယ်အကြောင်းအရာတွေ အများဆုံး ပါလဲ?"))},
        {QStringLiteral("hub"), l10n.text(QStringLiteral("Find connections"), QStringLiteral("ဆက်စပ်မှုများ ရှာပါ"), "home"),
         l10n.text(QStringLiteral("Find connections between ideas across my notes."),
                   QStringLiteral("မှတ်စုတွေထဲက အတွေးအခေါ်တွေကြား ဆက်စပ်မှုတွေကို ရှာပေးပါ။"))},
    };
}

std::optional<AskSession> findTodaysAskSession(const QList<AskSession> &sessions, const QString &label,
                                               const QDateTime &now)
{
    const QString wanted = label.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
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
    if (const std::optional<AskSession> today = findTodaysAskSession(sessions, prompt.label, now))
        return {QStringLiteral("/conversation/") + today->id, std::nullopt, std::nullopt, false};
    return {kNewConversation, prompt.label, prompt.prompt, false};
}

AskStep composerStep()
{
    return {kNewConversation, std::nullopt, std::nullopt, true};
}

QString askHeading(const AppLocalizations &l10n, int noteCount)
{
    if (noteCount < 1)
        return l10n.text(QStringLiteral("Chat with your notes"), QStringLiteral("သင့်မှတ်စုတွေနဲ့ စကားပြောပါ"));
    if (noteCount == 1)
        return l10n.text(QStringLiteral("Ask anything about your note"),
                         QStringLiteral("သင့်မှတ်စုအကြောင်း ဘာမဆို မေးပါ"));
    const QString n = QString::number(noteCount);
    return l10n.text(QStringLiteral("Ask anything across your ") + n + QStringLiteral(" notes"),
                     QStringLiteral("သင့်မှတ်စု ") + n + QStringLiteral(" ခုလုံးထဲက ဘာမဆို မေးပါ"));
}

QString askComposerHint(const AppLocalizations &l10n)
{
    return l10n.text(QStringLiteral("Ask about your notes..."), QStringLiteral("သင့်မှတ်စုတွေအကြောင်း မေးပါ..."));
}

} // namespace corvella
