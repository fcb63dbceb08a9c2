/*
 * Feeds JSON to PracticeSet::tryParse and checks what survives. A set is a quiz or a pack of
 * flashcards, and its kind decides which list is read. Entries that can't be used are dropped one
 * by one, and a set left with none is no set at all. The data rows hold raw JSON text, which
 * practiceJson turns into the value to parse, with quizWith first wrapping a single question. In
 * the int columns -1 stands for "none".
 */
#include "domain/study/models/practice_set.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// Text that isn't valid JSON gives an empty document, so at(0) returns Undefined instead of
// failing. A typo in a row that expects no set would therefore go unnoticed.
QJsonValue practiceJson(const QByteArray &json)
{
    // Wrapped so that a bare value (a number, null) parses too.
    return QJsonDocument::fromJson("[" + json + "]").array().at(0);
}

QByteArray quizWith(const QByteArray &question)
{
    return R"({"kind": "quiz", "questions": [)" + question + "]}";
}

} // namespace

class TestPracticeSet : public QObject
{
    Q_OBJECT

private slots:
    // A quiz question is kept only when it can be asked; what is kept is read as a person should see it.
    void readsQuizQuestions_data()
    {
        QTest::addColumn<QByteArray>("question");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("why");
        QTest::addColumn<int>("minute"); // -1: none

        // Shared so that a row differs from a valid question in the one field it is about. The raw
        // strings are closed and reopened around it.
        const QByteArray choices = R"("choices": ["a", "b", "c", "d"])";
        // Answers are zero-based and fractions are cut, so 2.9 becomes index 2, the third choice.
        QTest::newRow("answer 2.9 is the third choice")
            << QByteArray(R"({"q": "Q", )" + choices + R"(, "answer": 2.9, "why": "W", "minute": 3})") << true << 2 << "W" << 3;
        // Four choices allow 0 to 3. An index outside that drops the question instead of being
        // moved into range. The remaining columns are fillers in such rows, because the test
        // returns before using them.
        QTest::newRow("answer 4 is past the choices") << QByteArray(R"({"q": "Q", )" + choices + R"(, "answer": 4})") << false << 0 << "" << -1;
        QTest::newRow("answer -1") << QByteArray(R"({"q": "Q", )" + choices + R"(, "answer": -1})") << false << 0 << "" << -1;
        QTest::newRow("answer as text") << QByteArray(R"({"q": "Q", )" + choices + R"(, "answer": "1"})") << false << 0 << "" << -1;
        // Answer 0 would be in range, so it is the number of choices that drops this question.
        QTest::newRow("three choices")
            << QByteArray(R"({"q": "Q", "choices": ["a", "b", "c"], "answer": 0})") << false << 0 << "" << -1;
        QTest::newRow("q not text") << QByteArray(R"({"q": 7, )" + choices + R"(, "answer": 0})") << false << 0 << "" << -1;
        QTest::newRow("no why is an empty why") << QByteArray(R"({"q": "Q", )" + choices + R"(, "answer": 1})") << true << 1 << "" << -1;
        // An unusable why or minute costs just that field, whereas a bad q, choices or answer
        // costs the whole question.
        QTest::newRow("why not text") << QByteArray(R"({"q": "Q", )" + choices + R"(, "answer": 1, "why": 5})") << true << 1 << "" << -1;
        // A negative minute is left out, not raised to 0, which is a real minute.
        QTest::newRow("minute -3 is none") << QByteArray(R"({"q": "Q", )" + choices + R"(, "answer": 0, "minute": -3})") << true << 0 << "" << -1;
        QTest::newRow("minute 4.7 is 4") << QByteArray(R"({"q": "Q", )" + choices + R"(, "answer": 0, "minute": 4.7})") << true << 0 << "" << 4;
        QTest::newRow("minute as text is none")
            << QByteArray(R"({"q": "Q", )" + choices + R"(, "answer": 0, "minute": "4"})") << true << 0 << "" << -1;
    }

    void readsQuizQuestions()
    {
        QFETCH(QByteArray, question);
        QFETCH(bool, kept);
        const std::optional<PracticeSet> set = PracticeSet::tryParse(practiceJson(quizWith(question)));
        // The quiz holds this one question, so dropping it leaves no set, and has_value() tells
        // whether it was kept.
        QCOMPARE(set.has_value(), kept);
        if (!kept)
            return;
        QCOMPARE(set->kind, StudyKind::Quiz);
        QCOMPARE(set->count(), 1);
        QVERIFY(set->cards.isEmpty());
        const StudyQuestion &read = set->questions.at(0);
        // QTEST compares with the named column of the current row, so these columns need no
        // QFETCH.
        QTEST(read.answer, "answer");
        QTEST(read.why, "why");
        QTEST(read.minute.value_or(-1), "minute");
        QCOMPARE(read.choices, (QStringList{"a", "b", "c", "d"}));
    }

    void choicesThatAreNotTextReadAsTheirText()
    {
        const std::optional<PracticeSet> set =
            PracticeSet::tryParse(practiceJson(quizWith(R"({"q": "Q", "choices": ["a", 2, true, null], "answer": 0})")));
        QVERIFY(set);
        // Choices are looser than q: a number, a bool or null is turned into text, which keeps
        // four choices and the answer's index valid.
        QCOMPARE(set->questions.at(0).choices, (QStringList{"a", "2", "true", "null"}));
    }

    // The set as a whole: none unless its kind is known and something in it can be practised.
    void readsSets_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("count"); // -1: none

        // Of the five entries the fourth alone has both q and a as text. The others lack a, are no
        // object or have a number for a.
        QTest::newRow("one valid card among bad ones")
            << QByteArray(R"({"kind": "flashcards", "cards": [{"q": "Q"}, 5, {"q": "Q", "a": 3}, {"q": "Q", "a": "A"}, "x"]})") << 1;
        QTest::newRow("\"Flashcards\" capitalised")
            << QByteArray(R"({"kind": "Flashcards", "cards": [{"q": "Q", "a": "A"}]})") << -1;
        QTest::newRow("kind 5 gives none rather than failing") << QByteArray(R"({"kind": 5, "cards": [{"q": "Q", "a": "A"}]})") << -1;
        QTest::newRow("no kind") << QByteArray(R"({"cards": [{"q": "Q", "a": "A"}]})") << -1;
        QTest::newRow("kind null") << QByteArray(R"({"kind": null, "cards": [{"q": "Q", "a": "A"}]})") << -1;
        QTest::newRow("empty list") << QByteArray(R"({"kind": "flashcards", "cards": []})") << -1;
        QTest::newRow("empty quiz") << QByteArray(R"({"kind": "quiz", "questions": []})") << -1;
        QTest::newRow("cards not a list") << QByteArray(R"({"kind": "flashcards", "cards": {"q": "Q", "a": "A"}})") << -1;
        // The card is valid, but a quiz doesn't look at cards, so it has no questions and gives no
        // set.
        QTest::newRow("a quiz reads its questions, not cards")
            << QByteArray(R"({"kind": "quiz", "cards": [{"q": "Q", "a": "A"}]})") << -1;
        QTest::newRow("not a map") << QByteArray(R"(["flashcards"])") << -1;
        QTest::newRow("null") << QByteArray("null") << -1;
    }

    void readsSets()
    {
        QFETCH(QByteArray, json);
        const std::optional<PracticeSet> set = PracticeSet::tryParse(practiceJson(json));
        QTEST(set ? set->count() : -1, "count");
    }

    void cardMinutes_data()
    {
        QTest::addColumn<QByteArray>("minute");
        QTest::addColumn<int>("read"); // -1: none
        QTest::newRow("-3") << QByteArray("-3") << -1;
        QTest::newRow("4.7") << QByteArray("4.7") << 4;
        // 0 is kept as a minute and must not be confused with none.
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("null") << QByteArray("null") << -1;
    }

    void cardMinutes()
    {
        QFETCH(QByteArray, minute);
        const std::optional<PracticeSet> set =
            PracticeSet::tryParse(practiceJson(R"({"kind": "flashcards", "cards": [{"q": "Q", "a": "A", "minute": )" + minute + "}]}"));
        // The card itself must survive a minute that is dropped.
        QVERIFY(set);
        QTEST(set->cards.at(0).minute.value_or(-1), "read");
    }

    void writesWhatItReads()
    {
        // The first question has a minute and a why; the second has no minute and an empty why, so
        // both forms of the optional fields make the round trip.
        const QByteArray json = R"({"kind": "quiz", "questions": [{"q": "Q", "choices": ["a", "b", "c", "d"], "answer": 3,
            "why": "W", "minute": 2}, {"q": "R", "choices": ["a", "b", "c", "d"], "answer": 0, "why": ""}]})";
        const std::optional<PracticeSet> set = PracticeSet::tryParse(practiceJson(json));
        QVERIFY(set);
        // Compares the parsed sets and not the JSON text, so the writer is free in how it lays out
        // or omits a field as long as it reads back equal.
        QCOMPARE(PracticeSet::tryParse(set->toJson()), set);
        QCOMPARE(set->toVariantMap().value("count").toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPracticeSet)
#include "tst_practice_set.moc"
