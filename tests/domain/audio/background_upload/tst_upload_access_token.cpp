/*
 * Checks which access token and headers an upload attempt gets, and when a refresh is asked for.
 * The table tests script a session source, build an UploadAccessToken over it with a fixed clock,
 * and wait for its task before comparing the result. Refreshes are counted as well, so a right
 * token got through a needless refresh still fails. The last test leaves the clock out and
 * compares with system time.
 */
#include "await_task.h"
#include "domain/audio/background_upload/upload_access_token.h"
#include "domain/audio/background_upload/upload_tasks.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// Session expiry and the clock handed to the table tests both come from this instant, so the time
// left is exact however slowly a test runs: 300 seconds left means an expiry at 12:05:00 UTC.
const QDateTime kNow(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

enum class Refresh { gives, givesNone, throws };

Session sessionWith(const QString &token, qint64 secondsLeft)
{
    Session made;
    made.accessToken = token;
    made.expiresAt = kNow.toSecsSinceEpoch() + secondsLeft;
    made.user.id = QStringLiteral("11111111-1111-4111-8111-111111111111");
    return made;
}

// A session the test sets and a refresh whose answer it decides, counting refreshes.
class Sessions : public UploadSessionSource
{
public:
    std::optional<Session> current;
    Refresh refresh = Refresh::gives;
    int refreshes = 0;

    std::optional<Session> currentSession() const override { return current; }
    QCoro::Task<std::optional<Session>> refreshSession() override
    {
        // Counted before the answer is chosen, so a refresh that throws or gives none still counts
        // as one.
        ++refreshes;
        // The co_return below makes this a coroutine, so the exception is kept in the task and
        // surfaces where the task is awaited, not at the call.
        if (refresh == Refresh::throws)
            throw std::runtime_error("refresh refused");
        if (refresh == Refresh::givesNone)
            co_return std::nullopt;
        // The current session stays as it was, so a test that expects "fresh" passes only if the
        // token comes from the refresh's own answer and not from reading currentSession again.
        co_return sessionWith(QStringLiteral("fresh"), 3600);
    }
};

} // namespace

Q_DECLARE_METATYPE(Refresh)

// The token each upload attempt carries, which the voice-memo jobs, the imports and the transfer service's
// attempts all take from one place.
class TestUploadAccessToken : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesTheTokenRefreshedWhenNeeded_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<bool>("force");
        QTest::addColumn<Refresh>("refresh");
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<int>("refreshes");
        const auto none = std::optional<QString>();
        const auto current = std::optional<QString>(QStringLiteral("current"));
        const auto fresh = std::optional<QString>(QStringLiteral("fresh"));
        // With signedIn false no session is set, so the 3600 seconds go unused; no refresh is
        // expected either.
        QTest::newRow("signed out") << false << qint64(3600) << false << Refresh::gives << none << 0;
        QTest::newRow("an hour left") << true << qint64(3600) << false << Refresh::gives << current << 0;
        QTest::newRow("an hour left, forced") << true << qint64(3600) << true << Refresh::gives << fresh << 1;
        // Together with the hour-left row this puts the refresh limit somewhere between 300 and
        // 3600 seconds, without fixing where.
        QTest::newRow("five minutes left") << true << qint64(300) << false << Refresh::gives << fresh << 1;
        QTest::newRow("the refresh gives none") << true << qint64(300) << false << Refresh::givesNone << none << 1;
        // A throwing refresh must end as no token, just like one that gives none; an exception
        // leaving fresh() would fail the row.
        QTest::newRow("the refresh throws") << true << qint64(300) << false << Refresh::throws << none << 1;
    }
    void givesTheTokenRefreshedWhenNeeded()
    {
        QFETCH(bool, signedIn);
        QFETCH(qint64, secondsLeft);
        QFETCH(bool, force);
        QFETCH(Refresh, refresh);
        QFETCH(std::optional<QString>, token);
        QFETCH(int, refreshes);
        Sessions sessions;
        if (signedIn)
            sessions.current = sessionWith(QStringLiteral("current"), secondsLeft);
        sessions.refresh = refresh;
        UploadAccessToken access(sessions, [] { return kNow; });

        QCOMPARE(awaitTask(access.fresh(force)), token);
        QCOMPARE(sessions.refreshes, refreshes);
    }

    void attemptHeadersCarryTheTokenOnlyForUploads_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<std::optional<HeaderList>>("headers");
        const HeaderList bearer{{"Authorization", "Bearer current"}};
        QTest::newRow("an upload") << QString::fromLatin1(kUploadGroup) << true << std::optional(bearer);
        QTest::newRow("an upload signed out") << QString::fromLatin1(kUploadGroup) << false << std::optional<HeaderList>();
        // Signed out like the row above, yet an empty list is expected here instead of no value: a
        // task of another group needs no token, so a missing session must not matter.
        QTest::newRow("another group's task") << QStringLiteral("downloads") << false << std::optional(HeaderList{});
    }
    void attemptHeadersCarryTheTokenOnlyForUploads()
    {
        QFETCH(QString, group);
        QFETCH(bool, signedIn);
        QFETCH(std::optional<HeaderList>, headers);
        Sessions sessions;
        if (signedIn)
            sessions.current = sessionWith(QStringLiteral("current"), 3600);
        UploadAccessToken access(sessions, [] { return kNow; });
        UploadTask task;
        task.taskId = QStringLiteral("t1");
        task.group = group;

        QCOMPARE(awaitTask(access.attemptHeaders(task)), headers);
    }

    void theClockIsTheSystemsWhenNotGiven()
    {
        Sessions sessions;
        const UploadAccessToken access(sessions, {});
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const QDateTime now = access.now();
        // Bracketing the reading between two system readings needs no tolerance for slow runs;
        // only a system clock set back in between could upset it.
        QVERIFY(now >= before && now <= QDateTime::currentDateTimeUtc());
    }
};

QTEST_GUILESS_MAIN(TestUploadAccessToken)
#include "tst_upload_access_token.moc"
