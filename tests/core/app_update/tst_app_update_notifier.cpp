/*
 * Runs the update notifier against a scripted backend, fake timers and a preferences file in a
 * temporary directory, and checks the value it publishes. Two clocks are at work: hours and
 * deadlines pass by advancing the fake timers, while calls and their delays take real time on the
 * event loop. A test sets the backend's answer, starts a notifier, waits for the answer to arrive
 * and then moves the fake clock. Time and language reach the notifier through callbacks into the
 * test object.
 */
#include "await_task.h"
#include "core/app_update/app_update_notifier.h"
#include "fake_timers.h"
#include "lifecycle/fake_lifecycle_source.h"
#include "preferences/preferences.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

const QDateTime kStart(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);

// The backend as the checks reach it: each call written down and answered by the test's answer for it, after
// the delay the test gives (real time, for overlapping checks); a call fails while failing is set.
class ScriptedUpdateCalls final : public AppUpdateCalls
{
public:
    QList<QJsonObject> params;
    std::function<QJsonValue(const QJsonObject &)> answer = [](const QJsonObject &) { return QJsonObject{{"state", "up_to_date"}}; };
    std::function<std::chrono::milliseconds(const QJsonObject &)> delay = [](const QJsonObject &) { return 0ms; };
    bool failing = false;

    // The call is written down before it waits, so a test sees it in params while its answer is
    // still outstanding. The delay is asked at once, but failing and answer are read after the
    // wait, so what the test has set by then decides the outcome.
    QCoro::Task<QJsonValue> call(QString, QJsonObject sent) override
    {
        params << sent;
        const std::chrono::milliseconds wait = delay(sent);
        if (wait > 0ms)
            co_await QCoro::sleepFor(wait);
        if (failing)
            throw std::runtime_error("unreachable");
        co_return answer(sent);
    }
};

// Qt::ISODate writes whole seconds, so a deadline of 10:01:00.001 is sent as 10:01:00 and falls
// due slightly early.
QJsonObject graceUntil(const QDateTime &deadline)
{
    return QJsonObject{{"state", "grace"},
                       {"latest", QJsonObject{{"version", "2.43"}, {"build", 43}}},
                       {"minimum", QJsonObject{{"version", "2.42"}, {"build", 42}, {"asks_from", deadline.toString(Qt::ISODate)}}}};
}

} // namespace

// The update check's value over time: the kept verdict, the grace deadline, resumes, overlapping checks and the
// notes shown after an upgrade.
class TestAppUpdateNotifier : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Preferences> m_preferences;
    // Shared by the whole run and not reset by init(): fake time moves on from one test to the
    // next, so tests measure from now() and not from kStart.
    FakeTimers m_timers;
    FakeLifecycleSource m_lifecycle;
    std::shared_ptr<ScriptedUpdateCalls> m_calls;
    QString m_language = QStringLiteral("en");

    QDateTime now() const { return kStart.addMSecs(m_timers.now().count()); }

    // Returns once the first call is written down, which can be before its answer is in the value,
    // so callers wait for the verdict themselves. It needs params to be empty beforehand, or the
    // wait ends at once. qFail does not leave the function, so the notifier is returned either
    // way.
    std::unique_ptr<AppUpdateNotifier> started(qint64 build = 41, const QString &version = QStringLiteral("2.41"))
    {
        auto notifier = std::make_unique<AppUpdateNotifier>(m_calls, *m_preferences, &m_lifecycle, m_timers.factory(),
                                                            [this] { return now(); }, [this] { return m_language; });
        notifier->start(AppPackage{version, build});
        // The first check runs once the event loop does.
        if (!QTest::qWaitFor([this] { return !m_calls->params.isEmpty(); }))
            QTest::qFail("the first check never ran", __FILE__, __LINE__);
        return notifier;
    }

private slots:
    void init()
    {
        // The name holds only the test function, as in prefs-notesAfterAnUpgrade.ini, so the rows
        // of one test share a file. clear() keeps the verdict or last seen build of one row from
        // reaching the next.
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs-%1.ini").arg(QTest::currentTestFunction())));
        m_preferences->clear();
        m_calls = std::make_shared<ScriptedUpdateCalls>();
        m_timers.advance(1ms);
    }

    void aGraceDeadlineBecomesRequiredWithoutANewCheck_data()
    {
        QTest::addColumn<qint64>("aheadSeconds");
        QTest::newRow("one minute ahead") << qint64(60);
        QTest::newRow("three days ahead") << qint64(3 * 24 * 3600);
        QTest::newRow("already past") << qint64(-60);
    }

    // The stored state stays grace throughout; required comes from comparing the deadline with the
    // time given to state(). The row at -60 seconds therefore reads as required from its first
    // value.
    void aGraceDeadlineBecomesRequiredWithoutANewCheck()
    {
        QFETCH(qint64, aheadSeconds);
        const std::chrono::milliseconds began = m_timers.now();
        const QDateTime deadline = now().addSecs(aheadSeconds);
        m_calls->answer = [deadline](const QJsonObject &) { return graceUntil(deadline); };
        auto notifier = started();
        QTRY_VERIFY(notifier->value()->storedState == AppUpdateState::grace);
        QCOMPARE(notifier->value()->state(now()), aheadSeconds > 0 ? AppUpdateState::grace : AppUpdateState::required);
        QSignalSpy changes(notifier.get(), &AppUpdateNotifier::valueChanged);

        if (aheadSeconds > 24 * 3600) {
            // WHEN a day passes THEN the deadline is looked at again and still lies ahead
            m_timers.advance(24h);
            QCOMPARE(m_timers.pending(), size_t(1));
            QCOMPARE(notifier->value()->state(now()), AppUpdateState::grace);
        }
        if (aheadSeconds > 0) {
            // WHEN the deadline comes THEN the watchers are told, and the record reads as required
            m_timers.advance(began + std::chrono::seconds(aheadSeconds) - m_timers.now() + 1ms);
            QVERIFY(changes.size() >= 1);
            QCOMPARE(notifier->value()->state(now()), AppUpdateState::required);
        }
        QCOMPARE(m_calls->params.size(), 1);
    }

    void graceWithoutADeadlineStaysGrace()
    {
        m_calls->answer = [](const QJsonObject &) { return QJsonObject{{"state", "grace"}}; };
        auto notifier = started();
        QTRY_VERIFY(notifier->value()->storedState == AppUpdateState::grace);
        // The answer names no minimum, so there is no moment to wait for: no timer is left, and a
        // time a year ahead still reads as grace.
        QCOMPARE(m_timers.pending(), size_t(0));
        QCOMPARE(notifier->value()->state(now().addYears(1)), AppUpdateState::grace);
    }

    // The hours count from the first check: a resume at 2 h starts nothing, one at 3 h 1 s starts
    // the second check.
    void aResumeChecksOnlyAfterThreeHours()
    {
        auto notifier = started();
        QTRY_VERIFY(notifier->value()->storedState == AppUpdateState::upToDate);
        QTest::qWait(1);
        m_timers.advance(2h);
        m_lifecycle.setState(AppLifecycleState::resumed);
        // An absence cannot be waited for, so the event loop gets a few real milliseconds in which
        // an unwanted check would show up.
        QTest::qWait(5);
        QCOMPARE(m_calls->params.size(), 1);
        m_timers.advance(1h + 1s);
        m_lifecycle.setState(AppLifecycleState::resumed);
        QTRY_COMPARE(m_calls->params.size(), 2);
    }

    void onlyTheNewestCheckPublishes()
    {
        // GIVEN a first check in English whose answer comes last, and a second in Burmese after a language change
        m_calls->delay = [](const QJsonObject &sent) { return sent.value("p_lang") == QLatin1String("en") ? 150ms : 0ms; };
        // The answer returns the language it was asked in as the version, so the published value
        // tells which check it came from.
        m_calls->answer = [](const QJsonObject &sent) {
            return QJsonObject{{"state", "available"}, {"latest", QJsonObject{{"version", sent.value("p_lang").toString()}}}};
        };
        auto notifier = started();
        m_language = QStringLiteral("my");
        notifier->languageChanged();
        QTRY_COMPARE(m_calls->params.size(), 2);
        QCOMPARE(m_calls->params.at(1).value("p_lang").toString(), QStringLiteral("my"));

        // WHEN both answers have come THEN the Burmese one stands
        QTest::qWait(300);
        // The wait of 300 ms outlasts the English delay of 150 ms; had the late answer been
        // published, this would read "en".
        QCOMPARE(notifier->value()->latestVersion, std::optional<QString>("my"));
        // AND the same language again checks nothing
        notifier->languageChanged();
        QTest::qWait(5);
        QCOMPARE(m_calls->params.size(), 2);
    }

    void theKeptVerdictServesOnlyItsOwnBuild_data()
    {
        QTest::addColumn<qint64>("build");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same build") << qint64(41) << "2.41" << true;
        QTest::newRow("another build") << qint64(42) << "2.41" << false;
        QTest::newRow("another version text") << qint64(41) << "2.41.1" << false;
    }

    // Only the preferences can carry the verdict over: the inner block destroys the first
    // notifier, and the backend fails from then on.
    void theKeptVerdictServesOnlyItsOwnBuild()
    {
        QFETCH(qint64, build);
        QFETCH(QString, version);
        QFETCH(bool, kept);
        // GIVEN a required verdict kept by build 41, and a backend that cannot be reached
        {
            m_calls->answer = [](const QJsonObject &) { return QJsonObject{{"state", "required"}}; };
            auto first = started();
            QTRY_VERIFY(first->value()->storedState == AppUpdateState::required);
        }
        m_calls->params.clear();
        m_calls->failing = true;

        // WHEN the app starts again THEN the first value is the kept one for the same build only
        auto again = std::make_unique<AppUpdateNotifier>(m_calls, *m_preferences, &m_lifecycle, m_timers.factory(),
                                                         [this] { return now(); }, [this] { return m_language; });
        // started() would run the event loop; here the value is read straight after start(),
        // before a check can have changed it.
        again->start(AppPackage{version, build});
        QCOMPARE(again->value()->storedState, kept ? AppUpdateState::required : AppUpdateState::upToDate);
        QCOMPARE(again->value()->installedBuild, std::optional<qint64>(build));
        // AND a failed check keeps it
        QTRY_COMPARE(m_calls->params.size(), 1);
        QTest::qWait(5);
        QCOMPARE(again->value()->storedState, kept ? AppUpdateState::required : AppUpdateState::upToDate);
    }

    void aCheckWithoutAnswerGivesUpAfterFifteenSeconds()
    {
        // The delay is real and the limit is fake: advancing 15 s takes no time, so the call is
        // still in its 100 ms sleep when the check gives up. The 200 ms afterwards let the late
        // answer come in, and since it says required, a value still up to date shows it was
        // ignored.
        m_calls->delay = [](const QJsonObject &) { return 100ms; };
        m_calls->answer = [](const QJsonObject &) { return QJsonObject{{"state", "required"}}; };
        auto notifier = std::make_unique<AppUpdateNotifier>(m_calls, *m_preferences, &m_lifecycle, m_timers.factory(),
                                                            [this] { return now(); }, [this] { return m_language; });
        notifier->start(AppPackage{QStringLiteral("2.41"), 41});
        QTRY_COMPARE(m_calls->params.size(), 1);
        m_timers.advance(15s);
        QTest::qWait(200);
        QCOMPARE(notifier->value()->storedState, AppUpdateState::upToDate);
    }

    void notesAfterAnUpgrade_data()
    {
        QTest::addColumn<QVariant>("lastSeen"); // null: none stored
        QTest::addColumn<bool>("showOnOpen");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QStringList>("shown"); // empty: none
        QTest::addColumn<qint64>("seenAfter"); // -1: nothing stored
        // Handing over notes leaves the stored build at 40, so reading them does not mark them as
        // seen. It moves to the installed 42 when there is nothing to show or no earlier build is
        // known, and stays at 40 when the call fails, so the notes can be asked for again.
        QTest::newRow("a note to show") << QVariant(40) << true << false << QStringList{"2.41", "2.42", "later"} << qint64(40);
        QTest::newRow("nothing to show on open") << QVariant(40) << false << false << QStringList{} << qint64(42);
        QTest::newRow("no build seen yet") << QVariant() << true << false << QStringList{} << qint64(42);
        QTest::newRow("the call fails") << QVariant(40) << true << true << QStringList{} << qint64(40);
    }

    void notesAfterAnUpgrade()
    {
        QFETCH(QVariant, lastSeen);
        QFETCH(bool, showOnOpen);
        QFETCH(bool, failing);
        QFETCH(QStringList, shown);
        QFETCH(qint64, seenAfter);
        if (lastSeen.isValid())
            m_preferences->setInt(QStringLiteral("app_update_last_seen_build"), lastSeen.toInt());
        // With 40 last seen and 42 installed, 2.41 and 2.42 are wanted, 2.43 is beyond the
        // installed build and drops out, and "later" has no build and stays. One flagged note
        // brings the whole list, but the flag on 2.43 does not count, which is why the second row
        // shows nothing.
        m_calls->answer = [showOnOpen](const QJsonObject &) {
            return QJsonObject{{"notes", QJsonArray{QJsonObject{{"version", "2.41"}, {"build", 41}, {"show_on_open", showOnOpen}},
                                                    QJsonObject{{"version", "2.42"}, {"build", 42}},
                                                    QJsonObject{{"version", "2.43"}, {"build", 43}, {"show_on_open", true}},
                                                    QJsonObject{{"version", "later"}}}}};
        };
        auto notifier = started(42, QStringLiteral("2.42"));
        m_calls->params.clear();
        m_calls->failing = failing;
        const std::optional<QList<AppReleaseNote>> notes = awaitTask(notifier->notesSinceLastRun());
        QStringList versions;
        for (const AppReleaseNote &note : notes.value_or(QList<AppReleaseNote>{}))
            versions << note.version;
        QCOMPARE(versions, shown);
        QCOMPARE(m_preferences->getInt(QStringLiteral("app_update_last_seen_build")).value_or(-1), seenAfter);
        if (lastSeen.isValid()) {
            // Asked as the build last seen, without a version.
            QCOMPARE(m_calls->params.first().value("p_build").toInt(), 40);
            QVERIFY(m_calls->params.first().value("p_version").isNull());
        }
    }
};

QTEST_GUILESS_MAIN(TestAppUpdateNotifier)
#include "tst_app_update_notifier.moc"
