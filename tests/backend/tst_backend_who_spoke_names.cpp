/*
 * Checks how the backend finds names for the voices of a note and how it applies a rename to one.
 * The tests store a note through the REST endpoint, call a function on it as Alice, and compare
 * both the reply and the row left behind. The note's segments and its who_spoke card are tied
 * together by labels such as "Voice 1". init() empties the backend and signs both users in again,
 * so tests share no notes. Rows are read back with the service key, which reaches the notes of
 * either user.
 */
#include "backend_fixture.h"

#include <QJsonArray>
#include <QTest>

using corvella::test::BackendFixture;

namespace {

// Builds a finished card with voices numbered from 1, so that the labels match the speaker_label
// values given to turn(). The "extra" number is there to show that fields the naming step does not
// use survive: voice 2 carries 2.
QJsonObject doneCard(int voices)
{
    QJsonArray list;
    for (int i = 1; i <= voices; ++i)
        list.append(QJsonObject{{"label", QStringLiteral("Voice %1").arg(i)}, {"ms", 30000}, {"extra", i}});
    return QJsonObject{{"status", "done"}, {"voices", list}, {"total_ms", 60000}, {"model", "v2"}};
}

// One segment of a note; the label is what links its text to a voice in the card.
QJsonObject turn(int startMs, const QString &label, const QString &text)
{
    return QJsonObject{{"start_ms", startMs}, {"speaker_label", label}, {"text", text}};
}

} // namespace

// "who-spoke-names": names for a finished analysis from what the voices said, written into the note once; and
// "apply-speaker-rename" after the app has written the new names.
class TestBackendWhoSpokeNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    void init()
    {
        // Comes before the sign-ins, so that the sessions belong to the emptied backend the test
        // will use.
        QVERIFY(m_backend.reset());
        m_alice = m_backend.signInSession("names-alice@example.com");
        m_bob = m_backend.signInSession("names-bob@example.com");
        QVERIFY(!token(m_alice).isEmpty() && !token(m_bob).isEmpty());
    }

    void guessesFromIntroductionsAndAddresses()
    {
        // GIVEN a done two-voice note where Voice 1 introduces herself and hands over to Voice 2 by name
        const QJsonArray segments{turn(0, "Voice 1", "Hello all. I'm Maya, and I run the budget."),
                                  turn(4000, "Voice 1", "Any questions? Over to you, Jon."),
                                  turn(9000, "Voice 2", "Thanks. The numbers look fine.")};
        const QString note = created(m_alice, {{"title", "Budget"}, {"segments", segments}, {"who_spoke", doneCard(2)}});

        // WHEN names are asked for
        const auto reply = names(m_alice, note);

        // THEN each voice has its guess with its evidence
        QCOMPARE(reply.status, 200);
        const QJsonArray voices = reply.object().value("voices").toArray();
        QCOMPARE(voices.size(), 2);
        QCOMPARE(voices.at(0)["label"].toString(), QStringLiteral("Voice 1"));
        QCOMPARE(voices.at(0)["name"].toString(), QStringLiteral("Maya"));
        QCOMPARE(voices.at(0)["confidence"].toString(), QStringLiteral("high"));
        // The evidence is the one sentence that holds the clue, so "Hello all." from the same turn
        // is left out.
        QCOMPARE(voices.at(0)["evidence"].toString(), QStringLiteral("I'm Maya, and I run the budget."));
        QCOMPARE(voices.at(1)["name"].toString(), QStringLiteral("Jon"));
        // The clue for Voice 2 is spoken by Voice 1: a name that closes one turn points to whoever
        // speaks next.
        QCOMPARE(voices.at(1)["evidence"].toString(), QStringLiteral("Over to you, Jon."));
        // AND the note keeps them in its card, beside what it held, with the time they were suggested
        const QJsonObject card = row(note).value("who_spoke").toObject();
        QVERIFY(!card.value("names_suggested_at").toString().isEmpty());
        QCOMPARE(card.value("model").toString(), QStringLiteral("v2"));
        const QJsonArray stored = card.value("voices").toArray();
        // In the stored card the name sits under "guess" within its voice, whereas the reply has
        // it directly on the voice.
        QCOMPARE(stored.at(0)["guess"]["name"].toString(), QStringLiteral("Maya"));
        QCOMPARE(stored.at(1)["guess"]["name"].toString(), QStringLiteral("Jon"));
        // Writing the guesses must add to the voices and not rebuild them.
        QCOMPARE(stored.at(1)["extra"].toInt(), 2);
    }

    void aVoiceWithoutCluesHasNoGuess_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("the turn before ends on a plain word") << "We can start now.";
        // A capital "I" just before the next voice begins sits where a name would, as "Jon" does
        // in "Over to you, Jon.", but must not be taken for one.
        QTest::newRow("only the pronoun at the end") << "That was all from me, said I";
    }

    void aVoiceWithoutCluesHasNoGuess()
    {
        QFETCH(QString, first);
        const QJsonArray segments{turn(0, "Voice 1", first), turn(2000, "Voice 2", "Sure, go ahead.")};
        const QString note = created(m_alice, {{"title", "Quiet"}, {"segments", segments}, {"who_spoke", doneCard(2)}});
        const auto reply = names(m_alice, note);
        QCOMPARE(reply.status, 200);
        // The reply lists just the voices that got a guess, so it is empty although the card still
        // holds two.
        QCOMPARE(reply.object().value("voices").toArray().size(), 0);
        const QJsonObject card = row(note).value("who_spoke").toObject();
        // Index 1 is Voice 2, the one the first turn could have named. Reading a missing key gives
        // undefined, which tells "no guess" from an empty one.
        QVERIFY(card.value("voices").toArray().at(1)["guess"].isUndefined());
        // Asked once: the backend says so, even with nothing found.
        QVERIFY(card.contains("names_suggested_at"));
    }

    void leavesNotesWithoutAFinishedAnalysisAlone_data()
    {
        // A plain JSON value, so that one row can hold null where the others hold an object.
        QTest::addColumn<QJsonValue>("whoSpoke");
        QTest::newRow("one voice") << QJsonValue(doneCard(1));
        QTest::newRow("running") << QJsonValue(QJsonObject{{"status", "running"}});
        QTest::newRow("none") << QJsonValue(QJsonValue::Null);
    }

    void leavesNotesWithoutAFinishedAnalysisAlone()
    {
        QFETCH(QJsonValue, whoSpoke);
        // A clear introduction, so an empty answer can come just from the state of the card and
        // not from a lack of clues.
        const QJsonArray segments{turn(0, "Voice 1", "I'm Maya.")};
        const QString note = created(m_alice, {{"title", "Solo"}, {"segments", segments}, {"who_spoke", whoSpoke}});
        const auto reply = names(m_alice, note);
        QCOMPARE(reply.status, 200);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(reply.object(), (QJsonObject{{"voices", QJsonArray()}}));
        // Compares the whole value, so even an added names_suggested_at would fail.
        QCOMPARE(row(note).value("who_spoke"), whoSpoke);
    }

    // The new name contains the old one, so replacing "Jon" wherever it occurs would turn "Jon
    // Smith" into "Jon Smith Smith".
    void aRenameLeavesSpeakersThatAlreadyCarryTheNewName()
    {
        // GIVEN a note whose speakers the app already wrote as "Jon Smith", its texts still saying "Jon"
        const QJsonArray speakers{QJsonObject{{"name", "Jon Smith"}, {"label", "Voice 1"}}, QJsonObject{{"name", "Jon"}}};
        const QString note = created(m_alice, {{"title", "Names"}, {"refined_text", "Jon spoke."}, {"speakers", speakers}});

        // WHEN the rename is applied
        const auto reply = m_backend.requestJson("POST", "/functions/v1/apply-speaker-rename",
                                                 QJsonObject{{"noteId", note},
                                                             {"renames", QJsonArray{QJsonObject{{"from", "Jon"}, {"to", "Jon Smith"}}}}},
                                                 token(m_alice));
        QCOMPARE(reply.status, 200);

        // THEN the texts and the old name change once, and the new name is left as it is
        const auto read = m_backend.request("GET", "/rest/v1/notes?select=refined_text,speakers&id=eq." + note, {}, m_backend.serviceKey());
        const QJsonObject stored = read.json().array().at(0).toObject();
        QCOMPARE(stored.value("refined_text").toString(), QStringLiteral("Jon Smith spoke."));
        QCOMPARE(stored.value("speakers").toArray().at(0)["name"].toString(), QStringLiteral("Jon Smith"));
        // This entry still held the bare "Jon", so it does change, and both speakers end up with
        // the same name.
        QCOMPARE(stored.value("speakers").toArray().at(1)["name"].toString(), QStringLiteral("Jon Smith"));
    }

    void anotherUsersNoteIsNotFound()
    {
        const QString note = created(m_bob, {{"title", "Bob's"}, {"who_spoke", doneCard(2)}});
        QCOMPARE(names(m_alice, note).status, 404);
        // The 404 alone would not show that Bob's card was left untouched.
        QVERIFY(!row(note).value("who_spoke").toObject().contains("names_suggested_at"));
    }

private:
    static QString token(const QJsonObject &session) { return session.value("access_token").toString(); }

    // Stores a note for the session's user and returns its id. The Prefer header makes the server
    // answer with the inserted row, from which the id is read. If the insert fails, the chain of
    // conversions gives an empty string and no error of its own.
    QString created(const QJsonObject &session, const QJsonObject &values)
    {
        const auto reply = m_backend.requestJson("POST", "/rest/v1/notes", values, token(session), {{"Prefer", "return=representation"}});
        return reply.json().array().at(0).toObject().value("id").toString();
    }

    // Fetches just the who_spoke column; an unknown id gives an empty object.
    QJsonObject row(const QString &noteId)
    {
        const auto reply = m_backend.request("GET", "/rest/v1/notes?select=who_spoke&id=eq." + noteId, {}, m_backend.serviceKey());
        return reply.json().array().at(0).toObject();
    }

    // Asks for names as the given user, so a test can pass one user's session with another's note.
    BackendFixture::Reply names(const QJsonObject &session, const QString &noteId)
    {
        return m_backend.requestJson("POST", "/functions/v1/who-spoke-names", QJsonObject{{"noteId", noteId}}, token(session));
    }

    BackendFixture m_backend;
    QJsonObject m_alice;
    QJsonObject m_bob;
};

QTEST_GUILESS_MAIN(TestBackendWhoSpokeNames)
#include "tst_backend_who_spoke_names.moc"
