/*
 * Runs the backend's translate functions and their two tables over HTTP, through a fixture that is
 * started once for the whole class. turnBody() builds a request, turn() posts it, and the tests
 * read the reply and then query the stored rows by the ids it carries. Ada makes the conversations
 * and Bob plays the outsider. The language hook and the app config are backend state shared by the
 * tests, so init() puts both back before the next one runs. A turn refused with a code still
 * answers 200, which is why the body is checked as well as the status.
 */
#include "backend_fixture.h"
#include "speech_media.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace corvella::test;
namespace media = corvella::test::speech_media;

namespace {

// Serves both as the request id of a new turn and as a well-formed id that belongs to no stored
// row.
QString translateNewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A "translate-turn" body whose audio is a short text, which the stand-in takes as what was said.
QJsonObject turnBody(const QString &words, const QJsonValue &theirLang, double seconds = 2)
{
    // A null theirLang is sent as null, while langB falls back to "th" so that the pair is
    // complete; with "ja" both fields say "ja". The audio has to be base64 text here too, since
    // the recorded clips that replace it are sent in the same field.
    return QJsonObject{{"requestId", translateNewId()}, {"myLang", "my"}, {"theirLang", theirLang}, {"langA", "my"},
                       {"langB", theirLang.isString() ? theirLang.toString() : QStringLiteral("th")}, {"expected", "a"},
                       {"speaker", "female"}, {"audio", QString::fromLatin1(words.toUtf8().toBase64())},
                       {"mimeType", "audio/mp4"}, {"durationS", seconds}};
}

} // namespace

// The stand-in's translate turns: the clip heard by the recogniser, the conversation and its turns stored for
// their owner only, the language question, the error codes, and turns going with their conversation.
class TestBackendTranslate : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests, and init() does not clear its rows, so queries filter by an id the same
    // test was given.
    BackendFixture m_backend;
    // Access tokens from the sign-ins in initTestCase(), passed with the requests to say who is
    // asking.
    QString m_ada;
    QString m_bob;

    // Hands back the whole reply instead of the turn, because callers also need the status, the
    // session id, needsTarget or the refusal code.
    BackendFixture::Reply turn(const QJsonObject &body, const QString &token)
    {
        return m_backend.requestJson("POST", "/functions/v1/translate-turn", body, token);
    }
    bool speakAs(const QJsonValue &language)
    {
        return m_backend.requestJson("POST", "/__hooks/translate-language", QJsonObject{{"language", language}}).status == 200;
    }

private slots:
    // Qt Test runs this once before the tests and skips them all if it fails, so no test has to
    // check for a missing server or token.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_ada = m_backend.signInWithCode("ada@example.com");
        m_bob = m_backend.signInWithCode("bob@example.com");
        QVERIFY(!m_ada.isEmpty() && !m_bob.isEmpty());
    }

    // Runs before each test function and again before each data row.
    void init()
    {
        // Undoes the "th" that theirLanguageIsTranslatedIntoMine() sets; left in place, later
        // turns would be taken as Thai and not as "my".
        QVERIFY(speakAs(QJsonValue::Null));
        // Drops the limits and switches of the refusal rows. A leftover translate_enabled of false
        // would refuse the turns of the tests that follow.
        QVERIFY(m_backend.setAppConfig(QJsonObject{}));
    }

    void aSpokenSentenceIsHeardAndTranslated()
    {
        if (!media::hasProgram("espeak-ng") || !media::hasProgram("ffmpeg"))
            QSKIP("espeak-ng and ffmpeg are needed: run scripts/install-deps.sh");
        // Deletes itself and both sound files when the test returns, also when a check fails
        // early.
        QTemporaryDir dir;
        const QString wav = dir.filePath("sentence.wav");
        const QString clip = dir.filePath("sentence.m4a");
        QVERIFY(media::espeakSpeech(wav, 6));
        QVERIFY(media::convert(wav, clip, {"-c:a", "aac", "-b:a", "64k", "-ar", "32000", "-ac", "1"}));
        QFile file(clip);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The empty words are a placeholder: a JSON object holds one value per key, so the insert
        // below replaces the audio with the encoded clip.
        QJsonObject body = turnBody(QString(), "th", 6);
        body.insert("audio", QString::fromLatin1(file.readAll().toBase64()));

        const auto reply = turn(body, m_ada);
        QCOMPARE(reply.status, 200);
        const QJsonObject stored = reply.object().value("turn").toObject();
        const QString heard = stored.value("heard").toString();
        // Recognition of synthetic speech may miss a word, so one of two is enough. The checks
        // after this compare with the text that was heard, not with a fixed sentence.
        QVERIFY2(heard.contains("weather") || heard.contains("market"), qPrintable(heard));
        QCOMPARE(stored.value("translation").toString(), "[th] " + heard);
        QCOMPARE(stored.value("fromLang").toString(), "my");
        QCOMPARE(stored.value("toLang").toString(), "th");

        const QString sessionId = reply.object().value("sessionId").toString();
        // Reads the turn back as Ada, which proves that it was stored and that its owner can see
        // it.
        const auto turns = m_backend.request("GET", "/rest/v1/translate_turns?select=*&session_id=eq." + sessionId, {}, m_ada);
        QCOMPARE(turns.array().size(), 1);
        QCOMPARE(turns.array().first().toObject().value("heard").toString(), heard);
    }

    void myLanguageWithoutTheirsAsksForATarget()
    {
        // The words are heard as "my", the speaker's own language, and the null leaves no language
        // to translate into.
        const auto reply = turn(turnBody("hello there", QJsonValue::Null), m_ada);
        QCOMPARE(reply.status, 200);
        // Comparing with a JSON true makes a missing key or the text "true" fail.
        QCOMPARE(reply.object().value("needsTarget"), QJsonValue(true));
        QVERIFY(!reply.object().contains("turn"));
    }

    void theirLanguageIsTranslatedIntoMine()
    {
        // Heard in Thai with nothing known of the other side: no question, the turn goes into my language.
        QVERIFY(speakAs("th"));
        const auto reply = turn(turnBody("sawasdee", QJsonValue::Null), m_ada);
        QCOMPARE(reply.status, 200);
        // The target "[my]" comes from myLang, so nothing has to be asked even though theirLang
        // was null.
        const QJsonObject stored = reply.object().value("turn").toObject();
        QCOMPARE(stored.value("fromLang").toString(), "th");
        QCOMPARE(stored.value("translation").toString(), "[my] sawasdee");
        const QString sessionId = reply.object().value("sessionId").toString();
        const auto row = m_backend.request("GET", "/rest/v1/translate_sessions?select=*&id=eq." + sessionId, {}, m_ada);
        QCOMPARE(row.array().first().toObject().value("lang_b").toString(), "th");
    }

    void laterTurnsKeepTheConversationCurrent()
    {
        // A turn without a sessionId opens a new conversation, and the reply names it.
        const QString sessionId = turn(turnBody("first words here", "ja"), m_ada).object().value("sessionId").toString();
        QVERIFY(!sessionId.isEmpty());
        QJsonObject second = turnBody("second words", "ja");
        second.insert("sessionId", sessionId);
        // The reply must repeat the id that was sent; a different one would mean a second
        // conversation had been opened.
        QCOMPARE(turn(second, m_ada).object().value("sessionId").toString(), sessionId);
        const QJsonObject row = m_backend.request("GET", "/rest/v1/translate_sessions?select=*&id=eq." + sessionId, {}, m_ada)
                                    .array().first().toObject();
        QCOMPARE(row.value("turn_count").toInt(), 2);
        QCOMPARE(row.value("lang_a").toString(), "my");
        QCOMPARE(row.value("lang_b").toString(), "ja");
        // The title stays with the first turn's words; "second words" must not replace it.
        QCOMPARE(row.value("title").toString(), "first words here");
        // The times are compared as text, which follows time order as long as both columns use the
        // same ISO form. Equal times pass.
        QVERIFY(row.value("updated_at").toString() >= row.value("created_at").toString());
    }

    void refusalsAnswerTheirCodes_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QString>("words");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("code");
        // Empty words tell the test to send a real silent recording in place of encoded text.
        QTest::newRow("silence") << QJsonObject{} << "" << 2.0 << "no_speech";
        QTest::newRow("over the default maximum") << QJsonObject{} << "long" << 60.5 << "too_long";
        // The audio is just the encoded word "long", so the length judged is the durationS of the
        // request: 5.5 against a maximum of 5.
        QTest::newRow("over a configured maximum") << QJsonObject{{"translate_max_turn_seconds", 5}} << "long" << 5.5 << "too_long";
        QTest::newRow("switched off") << QJsonObject{{"translate_enabled", false}} << "hi" << 2.0 << "translate_off";
        // The switch has to work as the text "false" too, not just as a JSON boolean.
        QTest::newRow("switched off as text") << QJsonObject{{"translate_enabled", "false"}} << "hi" << 2.0 << "translate_off";
    }
    void refusalsAnswerTheirCodes()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QString, words);
        QFETCH(double, seconds);
        QFETCH(QString, code);
        QVERIFY(m_backend.setAppConfig(config));
        QJsonObject body = turnBody(words, "th", seconds);
        if (words.isEmpty()) {
            // Real audio with nothing said in it.
            if (!media::hasProgram("ffmpeg"))
                QSKIP("ffmpeg is needed: run scripts/install-deps.sh");
            // Lives until the end of this block; by then the body holds its own encoded copy, so
            // the file may go.
            QTemporaryDir dir;
            QVERIFY(media::silence(dir.filePath("quiet.wav"), 2));
            QFile quiet(dir.filePath("quiet.wav"));
            QVERIFY(quiet.open(QIODevice::ReadOnly));
            body.insert("audio", QString::fromLatin1(quiet.readAll().toBase64()));
        }
        const auto reply = turn(body, m_ada);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("code").toString(), code);
        QVERIFY(!reply.object().contains("turn"));
    }

    void idsReachOnlyTheirOwner_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("idKey");
        // Chooses which id of Ada's new turn is sent: the turn's own id when true, the
        // conversation's when false.
        QTest::addColumn<bool>("turnId");
        QTest::newRow("a turn in someone's conversation") << "translate-turn" << "sessionId" << false;
        QTest::newRow("someone's turn spoken") << "translate-voice" << "turnId" << true;
        QTest::newRow("someone's turn fixed") << "translate-fix" << "turnId" << true;
        QTest::newRow("someone's conversation saved") << "translate-save-note" << "sessionId" << false;
    }
    // Sends one body three times, changing just the caller or the id. Ada's 200 shows that the
    // body is valid, so Bob's 404 comes from whose id it is. Someone else's id and an unknown id
    // get the same 404.
    void idsReachOnlyTheirOwner()
    {
        QFETCH(QString, function);
        QFETCH(QString, idKey);
        QFETCH(bool, turnId);
        const QJsonObject mine = turn(turnBody("private words", "th"), m_ada).object();
        const QString id = turnId ? mine.value("turn").toObject().value("id").toString() : mine.value("sessionId").toString();
        QJsonObject body;
        if (function == QLatin1String("translate-turn"))
            body = turnBody("intruding", "th");
        else if (function == QLatin1String("translate-voice"))
            body = QJsonObject{{"speaker", "female"}, {"inline", true}};
        else if (function == QLatin1String("translate-fix"))
            body = QJsonObject{{"heardLang", "en"}, {"toLang", "my"}};
        else
            body = QJsonObject{{"meLabel", "Me"}, {"themLabel", "Them"}};
        body.insert(idKey, id);
        QCOMPARE(m_backend.requestJson("POST", "/functions/v1/" + function, body, m_bob).status, 404);
        QCOMPARE(m_backend.requestJson("POST", "/functions/v1/" + function, body, m_ada).status, 200);
        body.insert(idKey, translateNewId());
        QCOMPARE(m_backend.requestJson("POST", "/functions/v1/" + function, body, m_ada).status, 404);
    }

    void rowsAndClipsReachOnlyTheirOwner()
    {
        const QString sessionId = turn(turnBody("only mine", "th"), m_ada).object().value("sessionId").toString();
        // Rows of another user are filtered out, so Bob gets an empty list and not an error.
        QCOMPARE(m_backend.request("GET", "/rest/v1/translate_sessions?select=*&id=eq." + sessionId, {}, m_bob).array().size(), 0);
        QCOMPARE(m_backend.request("GET", "/rest/v1/translate_turns?select=*&session_id=eq." + sessionId, {}, m_bob).array().size(), 0);
        // Bob's delete by id reaches nothing of Ada's.
        m_backend.request("DELETE", "/rest/v1/translate_sessions?id=eq." + sessionId, {}, m_bob);
        QCOMPARE(m_backend.request("GET", "/rest/v1/translate_sessions?select=*&id=eq." + sessionId, {}, m_ada).array().size(), 1);
        // Clients write neither table.
        const auto insert = m_backend.requestJson("POST", "/rest/v1/translate_sessions",
                                                  QJsonObject{{"lang_a", "my"}, {"lang_b", "th"}}, m_ada);
        QVERIFY2(insert.status == 403 || insert.status == 405, insert.body);
        const auto update = m_backend.requestJson("PATCH", "/rest/v1/translate_sessions?id=eq." + sessionId,
                                                  QJsonObject{{"title", "changed"}}, m_ada);
        // Any error status will do here; the body is printed if the update goes through.
        QVERIFY2(update.status >= 400, update.body);
    }

    void deletingAConversationDeletesItsTurns()
    {
        const QString sessionId = turn(turnBody("going away", "th"), m_ada).object().value("sessionId").toString();
        QJsonObject again = turnBody("and this too", "th");
        again.insert("sessionId", sessionId);
        QCOMPARE(turn(again, m_ada).status, 200);
        const QString turnsOf = "/rest/v1/translate_turns?select=id&session_id=eq." + sessionId;
        // Finding two turns first proves that the query works, so the zero after the delete means
        // something.
        QCOMPARE(m_backend.request("GET", turnsOf, {}, m_ada).array().size(), 2);
        QVERIFY(m_backend.request("DELETE", "/rest/v1/translate_sessions?id=eq." + sessionId, {}, m_ada).status < 300);
        // Asked with the service key and not as Ada, so that zero means the turns are gone and not
        // merely hidden from her along with their conversation.
        QCOMPARE(m_backend.request("GET", turnsOf, {}, m_backend.serviceKey()).array().size(), 0);
    }
};

// Runs the class under a QCoreApplication, so no display is needed. The include below it brings in
// the moc output that a Q_OBJECT class in a .cpp file requires.
QTEST_GUILESS_MAIN(TestBackendTranslate)
#include "tst_backend_translate.moc"
