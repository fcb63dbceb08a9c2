/*
 * Drives the home screen's translate row through fake ports that record routes and count lookups.
 * A tap calls open(), which asks for the latest conversation: with none, a failed lookup or one
 * that takes too long, the plain route is pushed, otherwise startWanted asks for the start sheet
 * and answerStart() decides. From the tap on, the row counts as opening and ignores further taps,
 * until the sheet is dismissed or locationMoved() finds the app away from the translate screen.
 */
#include "core/l10n/current_app_locale.h"
#include "features/translate/qml/translate_home_row_model.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QCoroSignal>

using namespace corvella;

namespace {

const QString kSession = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

// The app around the row as the test says: a latest conversation, or one that never arrives.
class FakeHomeRowPorts : public QObject, public TranslateHomeRowPorts
{
    Q_OBJECT
public:
    bool available = true;
    std::optional<TranslateSession> latestSession;
    bool latestNeverArrives = false;
    bool latestFails = false;
    QString lastLangValue = QStringLiteral("th");
    QStringList pushed;
    // Starts away from the translate screen; push() changes it, and a test sets it back by hand to
    // play the screen closing.
    QString where = QStringLiteral("/notes");
    // Counts lookups, so a test can tell an ignored tap from one that started a second lookup.
    int latestCalls = 0;

    bool translateAvailable() override { return available; }
    bool voiceEnabled() override { return true; }
    QString lastLang() override { return lastLangValue; }
    QCoro::Task<std::optional<TranslateSession>> latest() override
    {
        ++latestCalls;
        if (latestNeverArrives) {
            // The timer is not started, so its timeout does not come and the coroutine stays
            // suspended here. That leaves the row's own time limit as the way out.
            QTimer never;
            co_await qCoro(&never, &QTimer::timeout);
        }
        // Thrown inside the coroutine, the error reaches the row when it awaits the task, as a
        // failed lookup would.
        if (latestFails)
            throw std::runtime_error("offline");
        co_return latestSession;
    }
    void push(const QString &route) override
    {
        // Moving the location along with the push is what lets the row see that the translate
        // screen is open.
        pushed << route;
        where = route;
    }
    QString location() override { return where; }
};

TranslateSession latestOne()
{
    TranslateSession session;
    session.id = kSession;
    session.langA = QStringLiteral("my");
    session.langB = QStringLiteral("th");
    session.turnCount = 3;
    return session;
}

} // namespace

// The home screen's translate row: when it shows, where a tap leads with and without a past conversation,
// and that taps wait for the translate screen they opened to close.
class TestTranslateHomeRow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void routeOfAStartChoice_data()
    {
        QTest::addColumn<QString>("sessionId");
        QTest::addColumn<bool>("voice");
        QTest::addColumn<QString>("route");
        QTest::newRow("new, voice off") << "" << false << "/translate";
        QTest::newRow("new, voice on") << "" << true << "/translate?voice=1";
        QTest::newRow("continue, voice off") << kSession << false << "/translate?session=" + kSession;
        QTest::newRow("continue, voice on") << kSession << true << "/translate?session=" + kSession + "&voice=1";
        // An upper case id is accepted and written into the route in lower case.
        QTest::newRow("upper case id") << kSession.toUpper() << false << "/translate?session=" + kSession;
        // Text that is not a uuid is dropped whole, so its own "&voice=1" does not end up in the
        // route and a new conversation opens.
        QTest::newRow("not an id") << "x&voice=1#" << false << "/translate";
    }
    void routeOfAStartChoice()
    {
        QFETCH(QString, sessionId);
        QFETCH(bool, voice);
        QFETCH(QString, route);
        // An empty table cell stands for "no conversation chosen" and is passed as nullopt, not as
        // an empty id.
        QCOMPARE(TranslateHomeRowModel::routeFor(sessionId.isEmpty() ? std::nullopt : std::optional(sessionId), voice),
                 route);
    }

    void hiddenWhileTranslateIsOff()
    {
        FakeHomeRowPorts ports;
        // Set before attachTo(), so the row is already hidden when it is first looked at.
        ports.available = false;
        TranslateHomeRowModel row;
        row.attachTo(ports);
        QVERIFY(!row.shown());
        row.open();
        QVERIFY(ports.pushed.isEmpty());
    }

    void withoutAPastConversationThePlainRouteOpens_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("none") << false;
        QTest::newRow("lookup fails") << true;
    }
    void withoutAPastConversationThePlainRouteOpens()
    {
        QFETCH(bool, fails);
        FakeHomeRowPorts ports;
        ports.latestFails = fails;
        TranslateHomeRowModel row;
        row.attachTo(ports);
        QSignalSpy sheet(&row, &TranslateHomeRowModel::startWanted);
        row.open();
        QTRY_COMPARE(ports.pushed, QStringList{"/translate"});
        // Neither an absent conversation nor a failed lookup may bring up the sheet, as there is
        // nothing to continue.
        QCOMPARE(sheet.size(), 0);
    }

    void aSlowLookupOpensThePlainRouteAfterTheWait()
    {
        FakeHomeRowPorts ports;
        ports.latestNeverArrives = true;
        TranslateHomeRowModel row;
        // Shortens the wait to 50 ms, set before the tap that starts the lookup.
        row.setLatestTimeoutMs(50);
        row.attachTo(ports);
        row.open();
        // Right after the tap nothing has been pushed: the row is still waiting for the lookup.
        QVERIFY(ports.pushed.isEmpty());
        QTRY_COMPARE(ports.pushed, QStringList{"/translate"});
    }

    void aPastConversationOffersTheStartSheet()
    {
        FakeHomeRowPorts ports;
        ports.latestSession = latestOne();
        TranslateHomeRowModel row;
        row.attachTo(ports);
        QSignalSpy sheet(&row, &TranslateHomeRowModel::startWanted);
        row.open();
        QTRY_COMPARE(sheet.size(), 1);
        QCOMPARE(sheet.first().first().toMap().value("id").toString(), kSession);
        QVERIFY(ports.pushed.isEmpty());
        // The answer carries whether the sheet was accepted, the chosen id and the voice choice.
        // The route is pushed within the call, so no wait is needed below.
        row.answerStart(true, kSession, true);
        QCOMPARE(ports.pushed, QStringList{"/translate?session=" + kSession + "&voice=1"});
    }

    void aDismissedSheetOpensNothingAndTheNextTapWorks()
    {
        FakeHomeRowPorts ports;
        ports.latestSession = latestOne();
        TranslateHomeRowModel row;
        row.attachTo(ports);
        QSignalSpy sheet(&row, &TranslateHomeRowModel::startWanted);
        row.open();
        QTRY_COMPARE(sheet.size(), 1);
        row.answerStart(false, QString(), false);
        // Dismissing must end the opening state here, because no screen was opened whose closing
        // could do it later; otherwise the second tap below would be ignored.
        QVERIFY(!row.opening());
        QVERIFY(ports.pushed.isEmpty());
        row.open();
        QTRY_COMPARE(sheet.size(), 2);
    }

    void aSecondTapWhileTheScreenIsOpenDoesNothing()
    {
        FakeHomeRowPorts ports;
        ports.lastLangValue = QStringLiteral("ja");
        TranslateHomeRowModel row;
        row.attachTo(ports);
        row.open();
        QTRY_COMPARE(ports.pushed.size(), 1);
        QVERIFY(row.opening());
        row.open();
        // Gives the event loop time to run a wrongly started second lookup, so the unchanged count
        // means something.
        QTest::qWait(20);
        QCOMPARE(ports.latestCalls, 1);
        // WHEN the translate screen closes THEN the row takes taps again and shows the language used last
        ports.lastLangValue = QStringLiteral("ko");
        ports.where = QStringLiteral("/notes");
        // The fake does not announce a changed location, so the test must set it first and then
        // call this. The row then accepts taps and reads the last language afresh, "ko" instead of
        // "ja".
        row.locationMoved();
        QVERIFY(!row.opening());
        QCOMPARE(row.lastLang(), QStringLiteral("ko"));
        row.open();
        QTRY_COMPARE(ports.pushed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTranslateHomeRow)
#include "tst_translate_home_row.moc"
