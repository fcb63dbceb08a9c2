/*
 * Turns a chat session about a note into the words of its list entry: kind, title and subtitle. A
 * practice set is looked for first and outranks the document flag in the kind and the title, while
 * the subtitle goes by the document flag alone. Texts are built in English and Burmese, and
 * l10nText picks between them. Nothing is kept between calls, and the caller passes in the current
 * time.
 */
#include "features/notes/ai_on_note/note_ai_entry_texts.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

std::optional<PracticeSetSummary> practiceSetOf(const ChatSession &session)
{
    if (!session.practice)
        return std::nullopt;
    return PracticeSetSummary{session.practice->kind == StudyKind::Quiz, session.practice->count()};
}

AiEntryKind aiEntryKind(const ChatSession &session)
{
    // Must come before the document test: a session with a practice set counts as practise even
    // when isDocument() is true.
    if (practiceSetOf(session))
        return AiEntryKind::practise;
    return session.isDocument() ? AiEntryKind::draft : AiEntryKind::chat;
}

QString aiEntryKindLabel(AiEntryKind kind)
{
    switch (kind) {
    case AiEntryKind::practise: return l10nText(QStringLiteral("Practise"), QStringLiteral("လေ့ကျင့်ရန်"));
    case AiEntryKind::draft: return l10nText(QStringLiteral("Draft"), QStringLiteral("မူကြမ်း"));
    // Chat shares the return below the switch, so a value outside the enumerators still gets a
    // label.
    case AiEntryKind::chat: break;
    }
    return l10nText(QStringLiteral("Chat"), QStringLiteral("စကားပြော"));
}

QString aiEntryTitle(const ChatSession &session)
{
    if (const std::optional<PracticeSetSummary> practice = practiceSetOf(session)) {
        const QString count = QString::number(practice->count);
        if (practice->quiz)
            return l10nText(QStringLiteral("Quiz · ") + count + QStringLiteral(" questions"),
                            QStringLiteral("ဉာဏ်စမ်း · မေးခွန်း ") + count + QStringLiteral(" ခု"));
        return l10nText(QStringLiteral("Flashcards · ") + count + QStringLiteral(" cards"),
                        QStringLiteral("မှတ်ဉာဏ်ကတ် · ") + count + QStringLiteral(" ခု"));
    }
    // A missing title and one made only of spaces both end up empty here and fall through to the
    // substitutes below.
    const QString title = session.title.value_or(QString()).trimmed();
    if (!title.isEmpty())
        return title;
    // A draft without a title is named after its writing style if it has one; a chat has no such
    // middle step.
    if (session.isDocument()) {
        const QString style = session.styleName.value_or(QString()).trimmed();
        if (!style.isEmpty())
            return style;
        return l10nText(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့"));
    }
    return l10nText(QStringLiteral("Untitled Chat"), QStringLiteral("ခေါင်းစဉ်မဲ့ စကားဝိုင်း"));
}

QString aiEntrySubtitle(const ChatSession &session, const QDateTime &now)
{
    const QString when = aiTimeAgo(session.lastMessageAt, now);
    if (session.isDocument())
        return l10nText(QStringLiteral("Created "), QStringLiteral("ပြုလုပ်ခဲ့သည် ")) + when;
    const QString count = QString::number(session.messageCount);
    // English needs its own singular: 1 gives "1 message", while 0 gives "0 messages".
    const QString messages = session.messageCount == 1
        ? l10nText(QStringLiteral("1 message"), QStringLiteral("စာတို 1 စောင်"))
        : l10nText(count + QStringLiteral(" messages"), QStringLiteral("စာတို ") + count + QStringLiteral(" စောင်"));
    return messages + QStringLiteral(" · ") + when;
}

QString aiTimeAgo(const Timestamp &time, const QDateTime &now)
{
    // Local time matters for the date shown after a week; secsTo compares instants, whatever the
    // two time zones are.
    const QDateTime local = time.toDateTime().toLocalTime();
    const qint64 seconds = local.secsTo(now);
    // A time ahead of now gives a negative count and also reads as "just now".
    if (seconds < 60)
        return l10nText(QStringLiteral("just now"), QStringLiteral("အခုလေးတင်"));
    const QString minutes = QString::number(seconds / 60);
    if (seconds < 3600)
        return l10nText(minutes + QStringLiteral("m ago"), minutes + QStringLiteral(" မိနစ်က"));
    // Whole days by division, not calendar days: 86399 seconds is still "23h ago", 86400 is "1d
    // ago", and the date takes over at 604800.
    const qint64 days = seconds / 86400;
    if (days >= 7)
        return QString::number(local.date().month()) + QLatin1Char('/') + QString::number(local.date().day());
    const QString dayText = QString::number(days);
    if (days >= 1)
        return l10nText(dayText + QStringLiteral("d ago"), dayText + QStringLiteral(" ရက်က"));
    const QString hours = QString::number(seconds / 3600);
    return l10nText(hours + QStringLiteral("h ago"), hours + QStringLiteral(" နာရီက"));
}

} // namespace corvella
