/*
 * Builds a chat answer by counting the words a question shares with the sentences of the notes.
 * Question and sentences go through the same word splitter, sentences with a shared word become
 * quotes, and the best few are kept. That ranked list then feeds the whole answer: bullets grouped
 * by note, the note sources, the proposed to-dos and the follow-up questions. Nothing is stored
 * between calls, so equal input gives equal output.
 */
#include "functions/chat_answer.h"

#include "functions/sentence_rules.h"

#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace corvella::backend {
namespace {

constexpr int kMaxQuoted = 3;
constexpr int kMaxFollowUps = 3;

// Words that every question and note shares, which would make any sentence look like an answer.
const QSet<QString> &commonWords()
{
    static const QSet<QString> words{"a", "an", "and", "any", "are", "as", "at", "be", "by", "can", "did", "do",
                                     "does", "for", "from", "how", "i", "in", "is", "it", "me", "my", "of", "on",
                                     "or", "our", "should", "that", "the", "this", "to", "was", "we", "were",
                                     "what", "when", "where", "which", "who", "why", "will", "with", "you", "your"};
    return words;
}

// Lower-cases the text and keeps the first appearance of a word, in text order. Combining marks
// count as part of a word, since scripts such as Burmese would otherwise break apart at their
// vowel signs. "Is the plan our Plan B?" gives "plan", "b".
QStringList distinctWordsOf(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}\\p{N}]+"));
    QStringList words;
    for (auto match = word.globalMatch(text.toLower()); match.hasNext();) {
        const QString found = match.next().captured();
        if (!commonWords().contains(found) && !words.contains(found))
            words.append(found);
    }
    return words;
}

struct Quote
{
    int note = 0;
    int order = 0;
    QString sentence;
    QStringList shared;
};

QList<Quote> bestQuotes(const QList<ChatAnswerNote> &notes, const QStringList &asked)
{
    QList<Quote> quotes;
    for (int n = 0; n < notes.size(); ++n) {
        for (const QString &sentence : sentencesOf(notes.at(n).text)) {
            QStringList shared;
            for (const QString &word : distinctWordsOf(sentence)) {
                if (asked.contains(word))
                    shared.append(word);
            }
            // A question made up of common words leaves nothing to share, so it ends with no
            // quotes.
            if (!shared.isEmpty())
                quotes.append({n, int(quotes.size()), sentence, shared});
        }
    }
    // Most shared words first; the earlier sentence on a tie, so the answer is the same for the same notes.
    std::stable_sort(quotes.begin(), quotes.end(),
                     [](const Quote &a, const Quote &b) { return a.shared.size() > b.shared.size(); });
    return quotes.mid(0, kMaxQuoted);
}

// The first date in the sentence is taken; without one the dueDate key is left out.
QJsonObject proposedTodoOf(const QString &sentence)
{
    static const QRegularExpression isoDate(QStringLiteral("\\b(\\d{4}-\\d{2}-\\d{2})\\b"));
    QJsonObject todo{{"text", withoutEndMark(sentence)}};
    const QRegularExpressionMatch date = isoDate.match(sentence);
    if (date.hasMatch())
        todo.insert(QStringLiteral("dueDate"), date.captured(1));
    return todo;
}

} // namespace

ChatAnswer chatAnswerFromNotes(const QList<ChatAnswerNote> &notes, const QString &question, bool burmeseOnly)
{
    ChatAnswer answer;
    const QList<Quote> quotes = bestQuotes(notes, distinctWordsOf(question));
    const QString lead = burmeseOnly ? QStringLiteral("သင့်မှတ်စုများထဲမှ တွေ့ရှိချက်များ —\n\n") : QString();
    // Returning here leaves sources, follow-ups and to-dos empty.
    if (quotes.isEmpty()) {
        answer.markdown = lead + (burmeseOnly ? QStringLiteral("ဤမေးခွန်းနှင့် ကိုက်ညီသော မှတ်စု မရှိပါ။")
                                              : QStringLiteral("Nothing in your notes matches this question."));
        return answer;
    }
    // Keeps the notes in the order of their best quote, which the map would lose by sorting on the
    // index. Quotes from notes 2, 0, 2 give note 2 with two bullets, then note 0 with one.
    QList<int> noteOrder;
    QMap<int, QStringList> bullets;
    QStringList sharedWords;
    for (const Quote &quote : quotes) {
        if (!noteOrder.contains(quote.note))
            noteOrder.append(quote.note);
        bullets[quote.note].append(quote.sentence);
        // Quotes come best first, so the words of the best sentence lead the list that the
        // follow-ups are cut from.
        for (const QString &word : quote.shared) {
            if (!sharedWords.contains(word))
                sharedWords.append(word);
        }
        if (isImperative(quote.sentence))
            answer.proposedTodos.append(proposedTodoOf(quote.sentence));
    }
    QString markdown = lead;
    for (int note : noteOrder) {
        // The heading uses the trimmed title, while the source entry below keeps the title as
        // stored.
        const QString title = notes.at(note).title.trimmed();
        markdown += QStringLiteral("**%1**\n\n").arg(title.isEmpty() ? QStringLiteral("Untitled") : title);
        for (const QString &sentence : bullets.value(note))
            markdown += QStringLiteral("- %1\n").arg(sentence);
        markdown += QLatin1Char('\n');
        answer.noteSources.append(QJsonObject{{"noteId", notes.at(note).id}, {"title", notes.at(note).title}});
    }
    answer.markdown = markdown.trimmed();
    for (const QString &word : sharedWords.mid(0, kMaxFollowUps)) {
        answer.followUps.append(burmeseOnly ? QStringLiteral("%1 အကြောင်း ပိုပြောပြပါ").arg(word)
                                            : QStringLiteral("Tell me more about %1").arg(word));
    }
    return answer;
}

} // namespace corvella::backend
