/*
 * Parses JSON objects into turns and conversations and compares the fields with expected values,
 * with no backend involved. The current time is handed in as a constant, so the fallback for a
 * missing or unreadable date can be compared exactly. The tests pin down three kinds of missing
 * value that are easy to mix up: the text "null", an empty string and an empty optional.
 */
#include "domain/translate/models/translate_session.h"
#include "domain/translate/models/translate_turn.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// Text that does not parse gives an empty object, not an error, so a typing mistake in a literal
// shows up as default values in the record.
QJsonObject translateJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Passed as "now" to both parsers. It differs from the dates in the JSON, so a date that was read
// cannot be mistaken for the fallback.
const QDateTime kTranslateNow(QDate(2026, 3, 5), QTime(10, 0));

} // namespace

// Conversation and turn records read from rows and function replies: camel case first, snake case when it is
// missing, and defaults where a value cannot be read.
class TestTranslateRecords : public QObject
{
    Q_OBJECT

private slots:
    void aTurnReadsEitherSpelling_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fromLang");
        QTest::addColumn<QString>("toLang");
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("hasVoice");
        QTest::newRow("snake case only") << QByteArray(R"({"from_lang": "my", "to_lang": "th", "duration_s": 2.5})")
                                         << "my" << "th" << 2.5 << false;
        QTest::newRow("camel case first") << QByteArray(R"({"fromLang": "ja", "from_lang": "my", "toLang": "en", "durationS": 1})")
                                          << "ja" << "en" << 1.0 << false;
        // A camel case key that is present but null does not hide the snake case one: "ko" is
        // read.
        QTest::newRow("null camel falls back") << QByteArray(R"({"fromLang": null, "from_lang": "ko", "toLang": "my"})")
                                               << "ko" << "my" << 0.0 << false;
        // A stored clip path is enough to count as having a voice. The missing languages read as
        // the four letters "null", not as an empty text.
        QTest::newRow("voice clip path") << QByteArray(R"({"voice_audio": "u/s/t.mp3"})") << "null" << "null" << 0.0 << true;
        QTest::newRow("voice flag") << QByteArray(R"({"hasVoice": true})") << "null" << "null" << 0.0 << true;
        // Only a real JSON true sets the flag; the text "true" does not.
        QTest::newRow("voice flag as text") << QByteArray(R"({"hasVoice": "true"})") << "null" << "null" << 0.0 << false;
        QTest::newRow("duration not a number") << QByteArray(R"({"durationS": "long"})") << "null" << "null" << 0.0 << false;
        // Durations are more lenient than flags: a text holding a number is converted, while
        // "long" in the row above gives 0.
        QTest::newRow("duration as text") << QByteArray(R"({"duration_s": "3.25"})") << "null" << "null" << 3.25 << false;
    }
    void aTurnReadsEitherSpelling()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, fromLang);
        QFETCH(QString, toLang);
        QFETCH(double, duration);
        QFETCH(bool, hasVoice);
        const TranslateTurn turn = TranslateTurn::fromJson(QJsonDocument::fromJson(json).object(), kTranslateNow);
        QCOMPARE(turn.fromLang, fromLang);
        QCOMPARE(turn.toLang, toLang);
        QCOMPARE(turn.durationS, duration);
        QCOMPARE(turn.hasVoice, hasVoice);
        // None of the rows carries this key, and unlike the languages it reads as empty.
        QCOMPARE(turn.heard, QString());
        QCOMPARE(turn.createdAt, kTranslateNow);
    }

    void aTurnKeepsItsTextsAndTimeAndTakesAVoice()
    {
        const TranslateTurn turn = TranslateTurn::fromJson(
            translateJson(R"({"id": 7, "heard": "hello", "translation": "[th] hello", "createdAt": "2026-03-04T08:30:00Z"})"),
            kTranslateNow);
        // The row's id is the number 7 and arrives as text.
        QCOMPARE(turn.id, "7");
        QCOMPARE(turn.heard, "hello");
        QCOMPARE(turn.translation, "[th] hello");
        // The Z marks UTC. Date times compare by the moment they stand for, so this holds in
        // whatever time zone the test runs.
        QCOMPARE(turn.createdAt, QDateTime(QDate(2026, 3, 4), QTime(8, 30), Qt::UTC).toLocalTime());
        const TranslateTurn voiced = turn.withVoice();
        QVERIFY(voiced.hasVoice);
        // withVoice returns a changed copy; the turn it was called on stays without a voice.
        QVERIFY(!turn.hasVoice);
        QCOMPARE(voiced.translation, turn.translation);
    }

    void aConversationReadsItsRow()
    {
        const TranslateSession session = TranslateSession::fromJson(
            translateJson(R"({"id": "s1", "lang_a": "my", "lang_b": "th", "title": "Hello", "note_id": "n1",
                              "turn_count": 3.9, "created_at": "2026-03-01T00:00:00Z", "updated_at": "2026-03-02T12:00:00+00:00"})"),
            kTranslateNow);
        QCOMPARE(session.id, "s1");
        QCOMPARE(session.langA, "my");
        QCOMPARE(session.langB, "th");
        QCOMPARE(session.title, QStringLiteral("Hello"));
        QCOMPARE(session.noteId, QStringLiteral("n1"));
        // A fractional count is cut, not rounded: 3.9 gives 3.
        QCOMPARE(session.turnCount, 3);
        QCOMPARE(session.updatedAt, QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC).toLocalTime());
    }

    void aConversationWithMissingValuesTakesTheDefaults()
    {
        const TranslateSession session = TranslateSession::fromJson(translateJson(R"({"updated_at": "yesterday", "title": null})"),
                                                                    kTranslateNow);
        // Required texts become "null" when they are missing, while the optional title and note id
        // stay empty.
        QCOMPARE(session.id, "null");
        QCOMPARE(session.langA, "null");
        QVERIFY(!session.title);
        QVERIFY(!session.noteId);
        QCOMPARE(session.turnCount, 0);
        // "yesterday" is no date and created_at is missing; both end up at the time passed in.
        QCOMPARE(session.updatedAt, kTranslateNow);
        QCOMPARE(session.createdAt, kTranslateNow);
    }
};

QTEST_GUILESS_MAIN(TestTranslateRecords)
#include "tst_translate_records.moc"
