/*
 * Checks the texts shown for one AI entry: its kind label, title, subtitle and age. Entries are
 * built in memory and every age is measured against one fixed moment, so the results do not depend
 * on the clock. The kind and title depend on whether the entry holds a valid practice set, and
 * otherwise on whether it is a document or a chat.
 */
#include "core/l10n/current_app_locale.h"
#include "features/notes/ai_on_note/note_ai_entry_texts.h"
#include "chat_session_metatype.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace corvella;

namespace {

// Local time, because older entries show a calendar date: seven days before this moment is 6
// March, expected as "3/6".
const QDateTime kNow(QDate(2026, 3, 13), QTime(15, 0), Qt::LocalTime);

ChatSession entry(const QString &kind, std::optional<QString> title = {}, std::optional<QString> styleName = {},
                  std::optional<QJsonObject> practice = {})
{
    ChatSession made;
    made.id = QStringLiteral("s1");
    made.kind = kind;
    made.title = std::move(title);
    made.styleName = std::move(styleName);
    // Parsing gives no set for a kind it does not know, such as "poem", and the entry is then
    // labelled as an ordinary chat.
    made.practice = practice ? PracticeSet::tryParse(*practice) : std::nullopt;
    made.messageCount = 1;
    made.lastMessageAt = Timestamp::fromDateTime(kNow.addSecs(-90 * 60));
    return made;
}

} // namespace

class TestNoteAiEntryTexts : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row. It is needed because timeAgo() leaves the locale at Burmese,
    // which would otherwise carry over into the next row.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void kindTitleAndChip_data()
    {
        QTest::addColumn<ChatSession>("session");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");

        const QJsonObject card{{"q", "Q"}, {"a", "A"}};
        // The 7 is not a card and is left out, so three elements give "2 cards".
        const QJsonObject cards{{"kind", "flashcards"}, {"cards", QJsonArray{card, card, 7}}};
        const QJsonObject question{{"q", "Q"}, {"choices", QJsonArray{"a", "b", "c", "d"}}, {"answer", 1}};
        const QJsonObject quiz{{"kind", "quiz"}, {"questions", QJsonArray{question, question, question}}};
        // A practice set outranks the entry's own title here, and its document kind in the quiz
        // row below.
        QTest::newRow("flashcards") << entry("chat", "Ignored", {}, cards) << "Practise" << "Flashcards · 2 cards";
        QTest::newRow("quiz counted from its questions") << entry("document", {}, {}, quiz) << "Practise" << "Quiz · 3 questions";
        QTest::newRow("an unknown practice kind is no practice set")
            << entry("chat", "Revision", {}, QJsonObject{{"kind", "poem"}}) << "Chat" << "Revision";
        QTest::newRow("draft with a title, trimmed") << entry("document", "  Minutes ") << "Draft" << "Minutes";
        // A title of blanks counts as missing, so the trimmed style name steps in. Chats have no
        // such step: the last row has a style and still reads "Untitled Chat".
        QTest::newRow("draft without a title: its style") << entry("document", " ", " Formal ") << "Draft" << "Formal";
        QTest::newRow("draft with neither") << entry("document", {}, " ") << "Draft" << "Untitled";
        QTest::newRow("chat without a title") << entry("chat", "", "Formal") << "Chat" << "Untitled Chat";
    }
    void kindTitleAndChip()
    {
        QFETCH(ChatSession, session);
        QTEST(aiEntryKindLabel(aiEntryKind(session)), "kind");
        QTEST(aiEntryTitle(session), "title");
    }

    void subtitles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("messages");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QString>("subtitle");

        QTest::newRow("one message, 90 minutes ago") << "chat" << qint64(1) << kNow.addSecs(-90 * 60) << "1 message · 1h ago";
        QTest::newRow("no messages") << "chat" << qint64(0) << kNow.addSecs(-30) << "0 messages · just now";
        QTest::newRow("ten days old, dated 3 March") << "chat" << qint64(1) << QDateTime(QDate(2026, 3, 3), QTime(9, 0), Qt::LocalTime)
                                                   << "1 message · 3/3";
        // A draft tells when it was created and leaves out its 4 messages.
        QTest::newRow("draft") << "document" << qint64(4) << kNow.addSecs(-2 * 86400) << "Created 2d ago";
    }
    void subtitles()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, messages);
        QFETCH(QDateTime, last);
        ChatSession session = entry(kind);
        session.messageCount = messages;
        session.lastMessageAt = Timestamp::fromDateTime(last);
        QTEST(aiEntrySubtitle(session, kNow), "subtitle");
    }

    void timeAgo_data()
    {
        QTest::addColumn<qint64>("secondsBack");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");

        // The rows stand at the edges of the units: 59 seconds is still "just now" and 60 is a
        // minute. Units are rounded down, so 90 minutes gives 1 hour, and from 7 days on the date
        // replaces the age.
        QTest::newRow("59 s") << qint64(59) << "just now" << "အခုလေးတင်";
        QTest::newRow("60 s") << qint64(60) << "1m ago" << "1 မိနစ်က";
        QTest::newRow("59 min") << qint64(59 * 60) << "59m ago" << "59 မိနစ်က";
        QTest::newRow("90 min") << qint64(90 * 60) << "1h ago" << "1 နာရီက";
        QTest::newRow("6 days") << qint64(6 * 86400) << "6d ago" << "6 ရက်က";
        QTest::newRow("7 days: the date") << qint64(7 * 86400) << "3/6" << "3/6";
    }
    void timeAgo()
    {
        QFETCH(qint64, secondsBack);
        const Timestamp when = Timestamp::fromDateTime(kNow.addSecs(-secondsBack));
        QTEST(aiTimeAgo(when, kNow), "english");
        // The same moment is formatted again after the switch, so the text must follow the current
        // locale at each call.
        setCurrentAppLocale(QStringLiteral("my"));
        QTEST(aiTimeAgo(when, kNow), "burmese");
    }
};

QTEST_MAIN(TestNoteAiEntryTexts)
#include "tst_note_ai_entry_texts.moc"
