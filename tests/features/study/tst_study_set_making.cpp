/*
 * Checks how runStudySetMaking turns a note into a practice set, asking for everything outside
 * itself through StudySetSteps. RecordedSteps answers with whatever the test's callback returns or
 * throws, and notes the requests, reloads, events and error messages for the test to compare. A
 * success returns the set, reloads the note lists and tracks one event. A failure returns none and
 * shows one message, provided the page still exists. Being offline ends the work before any
 * request is sent.
 */
#include "core/api/api_records.h"
#include "core/l10n/current_app_locale.h"
#include "features/study/study_set_making.h"

#include "await_task.h"
#include "backend_client/backend_errors.h"

#include <QJsonArray>
#include <QTest>

#include <functional>

using namespace corvella;

namespace {

// The smallest readable set: one card, which is the count the first test expects.
const QJsonObject kDeck{{"kind", "flashcards"}, {"cards", QJsonArray{QJsonObject{{"q", "Q"}, {"a", "A"}}}}};

// Records what making a set did; the backend's answer is the test's.
class RecordedSteps : public StudySetSteps
{
public:
    // This flag and the next default to the case where nothing stands in the way; a test turns off
    // the one it is about.
    bool online = true;
    bool page = true;
    // Must be set before a request is made, since calling an empty std::function throws.
    std::function<QJsonObject()> answer;
    // Holds one request id per call, so its size is also the number of requests.
    QStringList requests;
    QJsonObject lastRequest;
    QStringList reloaded;
    QStringList events;
    QStringList errors;

    bool requireOnline() override { return online; }
    QCoro::Task<QJsonObject> studySet(QString kind, QString locale, QString noteId, QString requestId, QString title) override
    {
        // Noted before the answer is asked for, so a request that fails is recorded too.
        requests.append(requestId);
        lastRequest = {{"kind", kind}, {"locale", locale}, {"noteId", noteId}, {"title", title}};
        // An exception thrown by the callback is kept in the task and rethrown where the task is
        // awaited, just as a failing call would behave.
        co_return answer();
    }
    void reloadNoteLists(const QString &noteId) override { reloaded.append(noteId); }
    void track(const QString &event, const QVariantMap &properties) override
    {
        // Joins the event and its kind into one string, so that a single comparison covers both.
        events.append(event + QLatin1Char(':') + properties.value("kind").toString());
    }
    bool pageExists() override { return page; }
    void showError(const QString &message) override { errors.append(message); }
};

// The comparison is exact: this text has a straight apostrophe, the next one a curly one.
const QString kGeneral = QStringLiteral("Couldn't make your set. Try again.");
const QString kTooShort = QStringLiteral("There isn’t enough in this note to practise from yet.");

} // namespace

// Makes the type known to Qt's meta-type system, which the column and QFETCH need to carry a
// function.
Q_DECLARE_METATYPE(std::function<QJsonObject()>)

class TestStudySetMaking : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    void makesASet()
    {
        auto steps = std::make_shared<RecordedSteps>();
        steps->answer = [] { return QJsonObject{{"sessionId", "s-1"}, {"practice", kDeck}}; };
        const std::optional<MadeStudySet> made = awaitTask(runStudySetMaking(steps, StudyKind::Flashcards, "n-1"));
        QVERIFY(made);
        QCOMPARE(made->sessionId, QStringLiteral("s-1"));
        QCOMPARE(made->set.count(), 1);
        // The title sent is the name of the kind in the app's language, not the note's title.
        QCOMPARE(steps->lastRequest, (QJsonObject{{"kind", "flashcards"}, {"locale", "en"}, {"noteId", "n-1"}, {"title", "Flashcards"}}));
        QCOMPARE(steps->reloaded, QStringList{"n-1"});
        QCOMPARE(steps->events, QStringList{"study_set_made:flashcards"});
        QVERIFY(steps->errors.isEmpty());
    }

    void asksInTheAppsLanguageWithAFreshIdEachTime()
    {
        setCurrentAppLocale(QStringLiteral("my"));
        auto steps = std::make_shared<RecordedSteps>();
        steps->answer = [] { return QJsonObject{{"sessionId", "s-1"}, {"practice", kDeck}}; };
        awaitTask(runStudySetMaking(steps, StudyKind::Quiz, "n-1"));
        awaitTask(runStudySetMaking(steps, StudyKind::Quiz, "n-1"));
        QCOMPARE(steps->lastRequest.value("locale").toString(), QStringLiteral("my"));
        QCOMPARE(steps->lastRequest.value("title").toString(), QStringLiteral("ဉာဏ်စမ်း"));
        QCOMPARE(steps->requests.size(), 2);
        // The same note and kind asked for twice must still give two different ids.
        QVERIFY(steps->requests.at(0) != steps->requests.at(1));
    }

    // Every way it can fail ends in none, with the toast its failure deserves.
    void failures_data()
    {
        QTest::addColumn<std::function<QJsonObject()>>("answer");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("reloaded");

        // The answer has a session id, but its kind is a number, so no set can be read from it.
        // The lists are reloaded all the same; the rows that throw do not get that far.
        QTest::newRow("200 with an unreadable set: lists still reloaded")
            << std::function<QJsonObject()>([] { return QJsonObject{{"sessionId", "s-1"}, {"practice", QJsonObject{{"kind", 5}}}}; })
            << kGeneral << true;
        // The code decides here, not the status, which is 200. The lambda names its return type
        // because a body that only throws would be taken as returning void.
        QTest::newRow("too_short") << std::function<QJsonObject()>([]() -> QJsonObject {
            throw StudySetException(QStringLiteral("too_short"), 200);
        }) << kTooShort << false;
        QTest::newRow("another code") << std::function<QJsonObject()>([]() -> QJsonObject {
            throw StudySetException(QStringLiteral("failed"), 422);
        }) << kGeneral << false;
        QTest::newRow("a 500") << std::function<QJsonObject()>([]() -> QJsonObject {
            throw FunctionError(FunctionError::Kind::http, 500, QVariant(), QStringLiteral("Internal Server Error"));
        }) << kGeneral << false;
        // No response came at all, so the status is 0; the message is the same as for a 500.
        QTest::newRow("a network failure") << std::function<QJsonObject()>([]() -> QJsonObject {
            throw FunctionError(FunctionError::Kind::fetch, 0, QStringLiteral("connection refused"), std::nullopt);
        }) << kGeneral << false;
    }

    void failures()
    {
        QFETCH(std::function<QJsonObject()>, answer);
        QFETCH(QString, toast);
        QFETCH(bool, reloaded);
        auto steps = std::make_shared<RecordedSteps>();
        steps->answer = answer;
        // Each failure has to end as an empty result; an exception getting out would fail the row.
        QVERIFY(!awaitTask(runStudySetMaking(steps, StudyKind::Flashcards, "n-1")));
        QCOMPARE(steps->errors, QStringList{toast});
        QCOMPARE(!steps->reloaded.isEmpty(), reloaded);
        QVERIFY(steps->events.isEmpty());
    }

    void offlineSendsNothing()
    {
        auto steps = std::make_shared<RecordedSteps>();
        steps->online = false;
        // This answer would succeed if it were asked for, so the lack of a set comes from being
        // offline alone.
        steps->answer = [] { return QJsonObject{{"sessionId", "s-1"}, {"practice", kDeck}}; };
        QVERIFY(!awaitTask(runStudySetMaking(steps, StudyKind::Flashcards, "n-1")));
        QVERIFY(steps->requests.isEmpty());
        // The making adds no message of its own when requireOnline says no.
        QVERIFY(steps->errors.isEmpty());
    }

    void noToastOnceThePageIsGone()
    {
        auto steps = std::make_shared<RecordedSteps>();
        steps->page = false;
        // The same failure shows a message in the table above; only the missing page differs here.
        steps->answer = []() -> QJsonObject { throw StudySetException(QStringLiteral("too_short"), 200); };
        QVERIFY(!awaitTask(runStudySetMaking(steps, StudyKind::Flashcards, "n-1")));
        QVERIFY(steps->errors.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStudySetMaking)
#include "tst_study_set_making.moc"
