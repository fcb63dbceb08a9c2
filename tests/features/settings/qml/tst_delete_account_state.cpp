/*
 * Tests account deletion in two layers: the plain functions that turn replies and errors into
 * text, and DeleteAccountState, which runs the request, the reply and the sign-out. HeldDeletion
 * takes the place of the services and suspends each deletion request until a test emits
 * answered(), so the state can be examined while the request is under way. Whether a flow is open
 * is shared by the DeleteAccountState objects, so a test that opens one has to call sheetClosed()
 * or the next begin() would be refused.
 */
#include "backend_client/backend_errors.h"
#include "core/errors/error_kinds.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/settings/qml/delete_account_rules.h"
#include "features/settings/qml/delete_account_state.h"

#include <QCoroSignal>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

const AppLocalizations &englishTexts() { return lookupAppLocalizations(QStringLiteral("en")); }

// Expected texts, compared both with the message function directly and with what the state object
// reports.
const QString kConnection = QStringLiteral("Couldn't schedule the deletion. Check your connection and try again.");
const QString kDeleteOffline = QStringLiteral("You need to be online to delete your account.");
const QString kServer = QStringLiteral("Something went wrong on our side and nothing was deleted. Try again in a minute.");

// Each request waits until the test answers it; the sign-outs are counted.
class HeldDeletion final : public QObject, public DeleteAccountServices
{
    Q_OBJECT
public:
    bool isOnline = true;
    QString address = QStringLiteral("a@example.com");
    int requests = 0;
    bool signOutFails = false;
    int clears = 0;
    int direct = 0;

    bool online() const override { return isOnline; }
    QString email() const override { return address; }
    // The count goes up before the first suspension, so a test can read it right after the call.
    // An invalid QVariant is answered as a refused connection; a valid one becomes the JSON reply.
    QCoro::Task<QJsonObject> requestDeletion() override
    {
        ++requests;
        // Every request waiting here resumes on the same signal, so one emit answers all that are
        // pending.
        const QVariant answer = co_await qCoro(this, &HeldDeletion::answered);
        if (!answer.isValid())
            throw TransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused"));
        co_return QJsonObject::fromVariantMap(answer.toMap());
    }
    // Counts the attempt before it may throw, so a failed sign-out is counted as well.
    QCoro::Task<> signOutAndClear() override
    {
        ++clears;
        if (signOutFails)
            throw std::runtime_error("server unreachable");
        co_return;
    }
    QCoro::Task<> signOutDirectly() override
    {
        ++direct;
        co_return;
    }

signals:
    void answered(const QVariant &reply);
};

} // namespace

class TestDeleteAccountState : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    // The deletion day must be the Myanmar day (UTC+6:30) whatever zone the machine is in, so the
    // same two instants are checked under three system zones.
    void myanmarDay_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("New York") << QByteArray("America/New_York");
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo");
    }
    void myanmarDay()
    {
        QFETCH(QByteArray, zone);
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        // Changing TZ is not enough by itself; tzset() makes the C library read it again.
        tzset();
        // 20:00 UTC on 30 September is 02:30 on 1 October in Myanmar. Formatting in UTC or New
        // York time would give 30 September.
        const QDateTime when = deletionDateFromReply(QJsonObject{{"scheduled_for", "2026-09-30T20:00:00Z"}}, QDateTime());
        QCOMPARE(deletionDateText(englishTexts(), when), "Oct 1, 2026");
        // Midnight UTC is 06:30 in Myanmar on the same day, but still the evening of 30 September
        // in New York, so this catches use of the local zone.
        const QDateTime midnight = deletionDateFromReply(QJsonObject{{"scheduled_for", "2026-10-01T00:00:00Z"}}, QDateTime());
        QCOMPARE(deletionDateText(englishTexts(), midnight), "Oct 1, 2026");
        qputenv("TZ", before);
        tzset();
    }

    // Both a missing date and one that cannot be parsed fall back to seven days after the given
    // time: 5 January becomes 12 January, at the same hour.
    void aMissingDateIsAWeekAway()
    {
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-01-05T10:00:00Z"), Qt::ISODate);
        QCOMPARE(deletionDateFromReply(QJsonObject(), now), now.addDays(7));
        QCOMPARE(deletionDateFromReply(QJsonObject{{"scheduled_for", "soon"}}, now), now.addDays(7));
    }

    // The email is mentioned unless the request was already pending or there is no address. Only a
    // JSON boolean true counts as pending; the string "true" does not.
    void emailLine()
    {
        QVERIFY(deletionMentionsEmail(QJsonObject(), "a@example.com"));
        QVERIFY(!deletionMentionsEmail(QJsonObject{{"already_pending", true}}, "a@example.com"));
        QVERIFY(deletionMentionsEmail(QJsonObject{{"already_pending", "true"}}, "a@example.com"));
        QVERIFY(!deletionMentionsEmail(QJsonObject(), ""));
    }

    void failureMessage_data()
    {
        QTest::addColumn<int>("kind"); // 0 socket, 1 time-out, 2 function status, 3 other
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("expected");
        QTest::newRow("socket") << 0 << 0 << true << kConnection;
        QTest::newRow("socket while offline") << 0 << 0 << false << kConnection;
        QTest::newRow("time-out while offline") << 1 << 0 << false << kConnection;
        // Being offline changes the text for an unrecognised error, while socket errors and
        // time-outs keep the connection text even offline.
        QTest::newRow("other while offline") << 3 << 0 << false << kDeleteOffline;
        QTest::newRow("other") << 3 << 0 << true << kConnection;
        // Statuses 500 and 503 blame the server; 403 falls back to the connection text. The status
        // column matters for kind 2 alone.
        QTest::newRow("503") << 2 << 503 << true << kServer;
        QTest::newRow("500") << 2 << 500 << true << kServer;
        QTest::newRow("403") << 2 << 403 << true << kConnection;
    }
    void failureMessage()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(bool, online);
        QFETCH(QString, expected);
        // The errors are wrapped without being thrown, which gives the function the same kind of
        // pointer a catch block gets from std::current_exception().
        std::exception_ptr error;
        if (kind == 0)
            error = std::make_exception_ptr(TransportError(QNetworkReply::ConnectionRefusedError, "refused"));
        else if (kind == 1)
            error = std::make_exception_ptr(TimeoutError("slow"));
        else if (kind == 2)
            error = std::make_exception_ptr(FunctionError(FunctionError::Kind::function, status, QVariant(), std::nullopt));
        else
            error = std::make_exception_ptr(std::runtime_error("odd"));
        QCOMPARE(deleteFailureMessage(englishTexts(), error, online), expected);
    }

    // Two state objects share one set of services here, to show that the open flow belongs to the
    // class and not to one object.
    void oneFlowAtATimeAndOnlineOnly()
    {
        auto services = std::make_shared<HeldDeletion>();
        DeleteAccountState first;
        first.setServices(services);
        DeleteAccountState second;
        second.setServices(services);
        QVERIFY(first.begin());
        QVERIFY(DeleteAccountState::flowOpen());
        QVERIFY(!second.begin());
        // Closing the sheet is what frees the shared flow; until then the second object's begin()
        // returns false.
        first.sheetClosed();
        QVERIFY(!DeleteAccountState::flowOpen());
        // Offline: the reason goes to the page and nothing opens.
        services->isOnline = false;
        QSignalSpy notice(&second, &DeleteAccountState::notice);
        QVERIFY(!second.begin());
        QCOMPARE(notice.size(), 1);
        // The first index picks the emission, the second its argument.
        QCOMPARE(notice[0][0].toString(), kDeleteOffline);
        QVERIFY(!DeleteAccountState::flowOpen());
    }

    void doubleTapSendsOneRequestAndTheReplyShowsTheDate()
    {
        auto services = std::make_shared<HeldDeletion>();
        DeleteAccountState state;
        state.setServices(services);
        QSignalSpy replied(&state, &DeleteAccountState::replied);
        QVERIFY(state.begin());
        // The second call arrives while the first request is still suspended, so it must be
        // dropped and the count stays at 1.
        state.requestDeletion();
        state.requestDeletion();
        QCOMPARE(services->requests, 1);
        QVERIFY(state.busy());
        emit services->answered(QVariantMap{{"scheduled_for", "2026-09-30T20:00:00Z"}, {"already_pending", false}});
        // The reply travels through resumed coroutines, so the check keeps running the event loop
        // until the signal arrives or the wait times out.
        QTRY_COMPARE(replied.size(), 1);
        // The sheet is closed before the reply is handed to scheduled(). The spy keeps the
        // payload, so the date and email lines are built without an open sheet.
        state.sheetClosed();
        state.scheduled(replied[0][0]);
        QCOMPARE(state.scheduledLine(),
                 "Everything will be deleted on Oct 1, 2026. To keep your account, just sign in again before then.");
        QCOMPARE(state.emailLine(), "We sent the details to a@example.com.");
    }

    void aFailedRequestLetsTheUserTryAgain()
    {
        auto services = std::make_shared<HeldDeletion>();
        DeleteAccountState state;
        state.setServices(services);
        QVERIFY(state.begin());
        state.requestDeletion();
        // The invalid QVariant makes the held request throw a TransportError, which must surface
        // as the connection text and clear busy().
        emit services->answered(QVariant());
        QTRY_COMPARE(state.error(), kConnection);
        QVERIFY(!state.busy());
        // The flow is still open after a failure, so a new request goes out without another
        // begin().
        state.requestDeletion();
        QCOMPARE(services->requests, 2);
        state.sheetClosed();
    }

    void aFailedSignOutFallsBackToTheBackend_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("sign-out works") << false;
        QTest::newRow("sign-out fails") << true;
    }
    void aFailedSignOutFallsBackToTheBackend()
    {
        QFETCH(bool, fails);
        auto services = std::make_shared<HeldDeletion>();
        services->signOutFails = fails;
        DeleteAccountState state;
        state.setServices(services);
        // Both rows must end with signingOut() false. The normal sign-out is tried once and not
        // repeated; the direct one runs just when the first has thrown.
        state.signOut();
        QTRY_VERIFY(!state.signingOut());
        QCOMPARE(services->clears, 1);
        QCOMPARE(services->direct, fails ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestDeleteAccountState)
#include "tst_delete_account_state.moc"
