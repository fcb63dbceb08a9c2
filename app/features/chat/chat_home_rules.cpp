/*
 * Decides, from counts, flags and session fields alone, what the Ask AI tab shows and how its
 * texts read. chatHasNotes() gives the three-way answer that chatHomeBody() and
 * chatHomeShowsComposer() build on, and nothing here keeps state between calls.
 */
#include "features/chat/chat_home_rules.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

ChatHasNotes chatHasNotes(std::optional<qint64> noteCount, std::optional<int> loadedNotes)
{
    // The count wins when both are known: 0 gives no even beside a loaded list with notes.
    if (noteCount)
        return *noteCount > 0 ? ChatHasNotes::yes : ChatHasNotes::no;
    if (loadedNotes)
        return *loadedNotes > 0 ? ChatHasNotes::yes : ChatHasNotes::no;
    return ChatHasNotes::unknown;
}

ChatHomeBody chatHomeBody(bool loading, bool failed, int loadedSessions, bool hasMore, ChatHasNotes hasNotes)
{
    // Order matters: loaded conversations stay on screen through a failure, and a failure is
    // tested before the skeleton, which would otherwise hide it while more pages or unknown notes
    // are reported.
    if (loadedSessions > 0)
        return ChatHomeBody::list;
    if (failed)
        return ChatHomeBody::error;
    if (loading || hasMore || hasNotes == ChatHasNotes::unknown)
        return ChatHomeBody::skeleton;
    return ChatHomeBody::empty;
}

bool chatHomeShowsComposer(ChatHasNotes hasNotes, int loadedSessions)
{
    // A known no hides it even when conversations are loaded.
    return hasNotes == ChatHasNotes::yes || (hasNotes == ChatHasNotes::unknown && loadedSessions > 0);
}

bool chatHomePagesEarly(int loadedSessions, bool hasMore)
{
    return hasMore && loadedSessions < 8;
}

QString chatHomeHeaderLine(std::optional<qint64> noteCount)
{
    if (!noteCount || *noteCount < 1)
        return l10nText(QStringLiteral("Chat with your notes"), QStringLiteral("သင့်မှတ်စုတွေနဲ့ စကားပြောပါ"));
    if (*noteCount == 1)
        return l10nText(QStringLiteral("Ask anything about your note"), QStringLiteral("သင့်မှတ်စုအကြောင်း ဘာမဆို မေးပါ"));
    const QString n = QString::number(*noteCount);
    return l10nText(QStringLiteral("Ask anything across your ") + n + QStringLiteral(" notes"),
                    QStringLiteral("သင့်မှတ်စု ") + n + QStringLiteral(" ခုလုံးထဲက ဘာမဆို မေးပါ"));
}

QString chatSessionScopeLabel(const ChatSession &session)
{
    if (session.scope != QLatin1String("selected"))
        return l10nText(QStringLiteral("All notes"), QStringLiteral("မှတ်စုအားလုံး"));
    const QString first = session.firstNoteName.value_or(QString()).trimmed();
    if (first.isEmpty())
        return l10nText(QStringLiteral("Selected notes"), QStringLiteral("ရွေးထားသော မှတ်စုများ"));
    // The count includes the named note, so 3 gives "+2"; 1, 0 or a missing count leaves the name
    // alone.
    const qint64 count = session.noteCount.value_or(0);
    return count >= 2 ? first + QStringLiteral(" +") + QString::number(count - 1) : first;
}

QString chatSessionCardTitle(const ChatSession &session)
{
    const QString title = session.title.value_or(QString()).trimmed();
    return title.isEmpty() ? l10nText(QStringLiteral("New conversation"), QStringLiteral("စကားဝိုင်း အသစ်")) : title;
}

} // namespace corvella
