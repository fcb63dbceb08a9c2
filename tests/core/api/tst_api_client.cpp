/*
 * Runs real API calls through ApiHarness against the backend fixture and checks the call path they
 * share: origin headers, the answer to a 401, the retry waits and the hooks for triage and expired
 * sessions. A test builds its own harness, signs in, plants faults in the backend, runs one
 * operation, then compares the recorded requests, waits and hook counters with what it expects.
 * Signing in comes before the faults, so that a token fault meets the refresh and not the sign-in.
 * Waits are recorded and not slept, so a 2s and 4s back-off costs no test time.
 */
#include "api_test_harness.h"

#include "core/errors/error_kinds.h"

#include <QJsonArray>

using namespace corvella;
using namespace corvella::test;
using namespace std::chrono_literals;

namespace {

// Gives -1 both for no failure and for a failure of another type, so a test that expects a
// non-function error has to check the pointer first. A FunctionError without any HTTP reply gives
// 0, as the refused-connection rows show.
int functionStatusOf(const std::exception_ptr &failure)
{
    if (!failure)
        return -1;
    // An exception_ptr can't be inspected directly; rethrowing it is how its type is found.
    try {
        std::rethrow_exception(failure);
    } catch (const FunctionError &error) {
        return error.status();
    } catch (const std::exception &other) {
        // The real type goes to the test output, since the -1 seen by the caller tells nothing
        // about it.
        qWarning() << "not a function error:" << typeid(other).name() << other.what();
    }
    return -1;
}

// Drops the refined text so that the call fits failureOf and run as a plain void task. The pointer
// is kept across the await, so the harness must outlive the task.
QCoro::Task<void> refineOnce(NoteTextApi *api)
{
    co_await api->refine(QStringLiteral("en"), std::nullopt, QStringLiteral("hello there"));
}

} // namespace

// The common call path against the stand-in: origin headers, the 401 rule, the retry policies.
class TestApiClient : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    // Log lines of the current test function or data row; init() empties it and the sink set there
    // fills it.
    QStringList m_lines;

    // Matches part of a line, so a test can name the stable text and leave out the variable rest,
    // such as the reason after "origin headers unavailable: ".
    bool logged(const QString &part) const
    {
        return std::any_of(m_lines.begin(), m_lines.end(), [&](const QString &line) { return line.contains(part); });
    }

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }

    // Qt Test runs this before each data row too, so rows don't see each other's log lines. The
    // captions are stored after the reset because importRetry imports that video.
    void init()
    {
        QVERIFY(m_backend.reset());
        QVERIFY(m_backend.storeVideoCaptions(QStringLiteral("capti0n5api"), "a talk about tides"));
        m_lines.clear();
        setLogSink([this](const QString &line) { m_lines.append(line); });
    }

    // Runs after a failed test as well, so the sink that captures this object doesn't stay
    // installed.
    void cleanup() { setLogSink({}); }

    // The device id is the one the harness hook returns; with the default delay of zero the hook
    // finishes without suspending.
    void callsCarryOriginHeaders()
    {
        ApiHarness h(m_backend);
        h.signIn();
        run(refineOnce(h.noteText.get()));
        const QList<HttpRequest> sent = h.http->to(QStringLiteral("/functions/v1/refine"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().request.rawHeader("X-Corvella-Platform"), QByteArray("macos"));
        QCOMPARE(sent.first().request.rawHeader("X-Corvella-Device-Id"), QByteArray("device-42"));
    }

    void slowDeviceIdSendsWithoutOriginHeaders()
    {
        ApiHarness h(m_backend);
        h.signIn();
        // Makes the device id take longer than the client is allowed to wait for it. The call must
        // go out without the id and not fail.
        h.deviceIdDelay = 600ms;
        QElapsedTimer clock;
        clock.start();
        run(refineOnce(h.noteText.get()));
        // The clock spans the whole call, reply included, so staying under 600 ms shows that the
        // call did not sit out the full delay.
        QVERIFY(clock.elapsed() < 600);
        const QList<HttpRequest> sent = h.http->to(QStringLiteral("/functions/v1/refine"));
        QCOMPARE(sent.size(), 1);
        // The two headers go together: the platform is left out as well, though the device id
        // alone was late.
        QVERIFY(!sent.first().request.hasRawHeader("X-Corvella-Platform"));
        QVERIFY(!sent.first().request.hasRawHeader("X-Corvella-Device-Id"));
        QVERIFY(logged(QStringLiteral("[ApiService] origin headers unavailable: ")));
    }

    // functionFaults is how many refine calls get a 401, and sends counts the refine requests that
    // leave the client. In the first row one 401 leads to one refresh and one resend, so refreshes
    // is 1 and sends is 2. With two 401s the resend fails too, and no second refresh follows.
    void unauthorizedOutcomes_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("functionFaults");
        QTest::addColumn<QJsonObject>("tokenFault");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<int>("sends");
        QTest::addColumn<int>("expired");

        // An empty object means that no token fault is planted.
        const QJsonObject none;
        // A refused grant proves that the session is over, so this is the row that expects the
        // expired hook to be raised.
        const QJsonObject refused{{"path", "/auth/v1/token"}, {"status", 400}, {"body", QJsonObject{{"error", "invalid_grant"}}}};
        // A throttled or dropped refresh proves nothing about the session: the call fails, but the
        // user must not be told that the session expired.
        const QJsonObject throttled{{"path", "/auth/v1/token"}, {"status", 429}, {"body", QJsonObject{{"error", "slow down"}}}};
        const QJsonObject unreachable{{"path", "/auth/v1/token"}, {"drop", "before"}};
        QTest::newRow("refresh succeeds, one resend") << true << 1 << none << true << 1 << 2 << 0;
        QTest::newRow("401 again with a fresh token") << true << 2 << none << false << 1 << 2 << 0;
        QTest::newRow("refresh refused: dead") << true << 1 << refused << false << 1 << 1 << 1;
        QTest::newRow("refresh throttled: unknown") << true << 1 << throttled << false << 1 << 1 << 0;
        QTest::newRow("refresh unreachable: unknown") << true << 1 << unreachable << false << 1 << 1 << 0;
        QTest::newRow("signed out: no refresh") << false << 1 << none << false << 0 << 1 << 0;
    }

    void unauthorizedOutcomes()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, functionFaults);
        QFETCH(QJsonObject, tokenFault);
        QFETCH(bool, succeeds);
        QFETCH(int, refreshes);
        QFETCH(int, sends);
        QFETCH(int, expired);

        ApiHarness h(m_backend);
        if (signedIn)
            h.signIn();
        // Signed out, the stand-in refuses "refine" on its own; signed in, the rule answers 401.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "refine"}, {"status", 401}, {"count", functionFaults},
                                                  {"body", QJsonObject{{"code", 401}, {"message", "Invalid JWT"}}}}));
        if (!tokenFault.isEmpty())
            QVERIFY(m_backend.injectFault(tokenFault));

        // Holds null on success, which the next comparison relies on.
        const std::exception_ptr failure = failureOf(refineOnce(h.noteText.get()));

        QCOMPARE(failure == nullptr, succeeds);
        // The caller gets the 401 of the function even where the refresh itself failed with 400 or
        // 429.
        if (!succeeds)
            QCOMPARE(functionStatusOf(failure), 401);
        QCOMPARE(h.refreshes(), refreshes);
        QCOMPARE(int(h.http->to(QStringLiteral("/functions/v1/refine")).size()), sends);
        QCOMPARE(h.expiredRaised, expired);
        // This line belongs to the row where the resend, made with a new token, is refused again.
        QCOMPARE(logged(QStringLiteral("[ApiService] refine: 401 with a fresh token")), functionFaults == 2 && signedIn);
        // Even the row with the unreachable token endpoint must not count as a transient failure
        // for triage.
        QCOMPARE(h.transientReports, 0);
    }

    // Two 401s and two resends make four refine requests, with one refresh between them.
    void simultaneous401sShareOneRefresh()
    {
        ApiHarness h(m_backend);
        h.signIn();
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "refine"}, {"status", 401}, {"count", 2}}));
        // The refresh is slow enough that both 401s arrive while it runs.
        QVERIFY(m_backend.injectFault(QJsonObject{{"path", "/auth/v1/token"}, {"delay_ms", 300}}));

        // QCoro tasks start running when they are called, so both requests are under way before
        // the first run() enters the event loop. Awaited one after the other, the resend of the
        // first call would take the second 401 and fail.
        auto first = refineOnce(h.noteText.get());
        auto second = refineOnce(h.noteText.get());
        run(std::move(first));
        run(std::move(second));

        QCOMPARE(h.refreshes(), 1);
        QCOMPARE(int(h.http->to(QStringLiteral("/functions/v1/refine")).size()), 4);
        QCOMPARE(h.expiredRaised, 0);
    }

    // The refresh is refused so that a started session check becomes visible through the expired
    // hook.
    void errorStatusHookStartsSessionCheckOnlyFor401()
    {
        ApiHarness h(m_backend);
        h.signIn();
        QVERIFY(m_backend.injectFault(QJsonObject{{"path", "/auth/v1/token"}, {"status", 400}, {"body", QJsonObject{{"error", "invalid_grant"}}}}));
        h.api->onErrorStatus(500, {});
        QCOMPARE(h.refreshes(), 0);
        h.api->onErrorStatus(401, {});
        // The hook returns before its check has finished, so the test polls while the event loop
        // runs. The count of 1 below also covers the 500, which must not have started a refresh
        // later on.
        QTRY_COMPARE(h.expiredRaised, 1);
        QCOMPARE(h.refreshes(), 1);
    }

    // A status of 0 means that the import succeeds in the end. The reasons "fetch" and "triage"
    // are markers that importRetry() looks for; another non-empty reason is the expected reason
    // phrase.
    void importRetry_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<std::chrono::milliseconds>>("waits");
        QTest::addColumn<QString>("reason");

        const QJsonObject busy{{"error", "busy"}};
        QTest::newRow("503, 503, 200") << QJsonObject{{"status", 503}, {"count", 2}, {"body", busy}} << 0
                                       << QList<std::chrono::milliseconds>{2s, 4s} << QString();
        // Three attempts are the limit: the third 503 is handed to the caller after waits of 2s
        // and 4s.
        QTest::newRow("503 three times") << QJsonObject{{"status", 503}, {"count", 3}, {"body", busy}} << 503
                                         << QList<std::chrono::milliseconds>{2s, 4s} << QString();
        // A fault without a count answers one call, so the second attempt succeeds after a single
        // wait.
        QTest::newRow("429 is retried") << QJsonObject{{"status", 429}, {"body", busy}} << 0
                                        << QList<std::chrono::milliseconds>{2s} << QString();
        // An error code inside a 200 body is treated like that HTTP status, hence the retry.
        QTest::newRow("200 with error code 503") << QJsonObject{{"status", 200}, {"body", QJsonObject{{"error", QJsonObject{{"code", 503}}}}}}
                                                 << 0 << QList<std::chrono::milliseconds>{2s} << QString();
        // Error text without a code is final: the failure keeps status 200 and carries the text as
        // its reason phrase.
        QTest::newRow("200 with error text") << QJsonObject{{"status", 200}, {"body", QJsonObject{{"error", "no captions"}}}}
                                             << 200 << QList<std::chrono::milliseconds>{} << QStringLiteral("no captions");
        QTest::newRow("400 is final") << QJsonObject{{"status", 400}, {"body", busy}} << 400
                                      << QList<std::chrono::milliseconds>{} << QString();
        // The key "refuse" is not sent to the backend; importRetry() turns it into a refused path
        // of the recording client.
        QTest::newRow("no reply at all") << QJsonObject{{"refuse", true}} << 0
                                         << QList<std::chrono::milliseconds>{} << QStringLiteral("fetch");
        // Unlike a refused connection, a lost reply is reported to triage once and then retried.
        QTest::newRow("body cut short is transient") << QJsonObject{{"drop", "before"}, {"count", 1}} << 0
                                                     << QList<std::chrono::milliseconds>{2s} << QStringLiteral("triage");
    }

    void importRetry()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, status);
        QFETCH(QList<std::chrono::milliseconds>, waits);
        QFETCH(QString, reason);

        ApiHarness h(m_backend);
        h.signIn();
        if (fault.contains("refuse")) {
            h.http->refused.append(QStringLiteral("/functions/v1/import-youtube"));
        } else {
            fault.insert("function", "import-youtube");
            QVERIFY(m_backend.injectFault(fault));
        }

        // Caught by hand and not with failureOf, because the successful rows also need the result.
        std::exception_ptr failure;
        std::optional<YouTubeImportResult> result;
        try {
            result = run(h.imports->importYouTube(QStringLiteral("https://youtu.be/capti0n5api")));
        } catch (...) {
            failure = std::current_exception();
        }

        QCOMPARE(h.waits, waits);
        QCOMPARE(h.transientReports, reason == QLatin1String("triage") ? 1 : 0);
        // This branch must come first: its row also has status 0, which the next branch takes as
        // success.
        if (reason == QLatin1String("fetch")) {
            QVERIFY(failure);
            QCOMPARE(functionStatusOf(failure), 0);
        } else if (status == 0) {
            QVERIFY(!failure);
            QVERIFY(!result->noteId.isEmpty());
            // One send more than there are waits, for example three sends for 2s and 4s.
            QCOMPARE(int(h.http->to(QStringLiteral("/functions/v1/import-youtube")).size()), int(waits.size()) + 1);
        } else {
            QCOMPARE(functionStatusOf(failure), status);
            // The status comparison above has already ended the test for another exception type,
            // so the single handler is enough.
            if (!reason.isEmpty()) {
                try {
                    std::rethrow_exception(failure);
                } catch (const FunctionError &error) {
                    QCOMPARE(error.reasonPhrase(), std::optional<QString>(reason));
                }
            }
        }
    }

    // Differs from the import policy in that a 429 is final here. A status of 0 again means
    // success, so the refused connection, whose FunctionError also has status 0, is marked with
    // -2.
    void transcriptionRetry_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<std::chrono::milliseconds>>("waits");

        QTest::newRow("503 then 200") << QJsonObject{{"status", 503}, {"body", QJsonObject{{"error", "busy"}}}} << 0
                                      << QList<std::chrono::milliseconds>{2s};
        QTest::newRow("200 with error code 502 twice")
            << QJsonObject{{"status", 200}, {"count", 2}, {"body", QJsonObject{{"error", QJsonObject{{"code", 502}}}}}} << 0
            << QList<std::chrono::milliseconds>{2s, 4s};
        QTest::newRow("429 is not retried") << QJsonObject{{"status", 429}, {"body", QJsonObject{{"error", "slow"}}}} << 429
                                            << QList<std::chrono::milliseconds>{};
        QTest::newRow("no reply is not retried") << QJsonObject{{"refuse", true}} << -2 << QList<std::chrono::milliseconds>{};
    }

    void transcriptionRetry()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, status);
        QFETCH(QList<std::chrono::milliseconds>, waits);

        ApiHarness h(m_backend);
        h.signIn();
        if (fault.contains("refuse")) {
            h.http->refused.append(QStringLiteral("/functions/v1/transcribe"));
        } else {
            fault.insert("function", "transcribe");
            // Keeps the fault for the transcription itself; warm-ups of the same function use GET.
            fault.insert("method", "POST");
            QVERIFY(m_backend.injectFault(fault));
        }

        std::exception_ptr failure;
        QString transcript;
        try {
            transcript = run(h.transcription->transcribe(QByteArray("hello world"), QStringLiteral("en"), QStringLiteral("audio/mp4"), 1.5));
        } catch (...) {
            failure = std::current_exception();
        }
        QCOMPARE(h.waits, waits);
        QCOMPARE(h.transientReports, 0);
        // The 11 bytes of "hello world" fill four base64 groups of four characters, hence 16.
        QVERIFY(logged(QStringLiteral("[transcribe] audioBytes=11, base64Len=16, mimeType=audio/mp4, inputLanguage=en, durationSeconds=1.5, audioQuality=good")));
        if (status == 0) {
            QVERIFY(!failure);
            QCOMPARE(transcript, QStringLiteral("hello world"));
        } else if (status == -2) {
            QCOMPARE(functionStatusOf(failure), 0);
        } else {
            QCOMPARE(functionStatusOf(failure), status);
            QVERIFY(logged(QStringLiteral("[transcribe] FunctionException(status: %1)").arg(status)));
        }
        // Both retried rows start with the 2s wait, so one text fits them.
        if (!waits.isEmpty())
            QVERIFY(logged(QStringLiteral("retrying in 2s...")));
    }

    // A connection lost within the body is not a FunctionError, so it takes the other way to the
    // triage hook.
    void transientFailureOutsideFunctionErrorsReachesTriage()
    {
        ApiHarness h(m_backend);
        h.signIn();
        // The reply starts, then the connection is lost while the body is read.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "title"}, {"drop", "after"}}));
        const std::exception_ptr failure = failureOf(h.noteText->generateTitle(QStringLiteral("a b c")));
        QVERIFY(failure);
        // Here -1 can mean only another exception type, as the check above rules out a missing
        // failure.
        QCOMPARE(functionStatusOf(failure), -1);
        QCOMPARE(h.transientReports, 1);
    }

    // kind is an index into the list in replyAsMap(), so rows and list must keep the same order.
    void replyAsMap_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ok");
        QTest::newRow("object") << 0 << true;
        QTest::newRow("text holding an object") << 1 << true;
        QTest::newRow("text holding a list") << 2 << false;
        QTest::newRow("bytes") << 3 << false;
        QTest::newRow("json list") << 4 << false;
    }

    void replyAsMap()
    {
        QFETCH(int, kind);
        QFETCH(bool, ok);
        const QList<FunctionData> data{QJsonValue(QJsonObject{{"a", 1}}), QStringLiteral("{\"a\": 1}"), QStringLiteral("[1]"),
                                       QByteArray("{}"), QJsonValue(QJsonArray{1})};
        try {
            // A reply that should be refused but is accepted fails on this comparison or on the
            // check after it.
            QCOMPARE(ApiClient::asMap(data.at(kind)).value("a").toInt(), 1);
            QVERIFY(ok);
        } catch (const FormatError &error) {
            QVERIFY(!ok);
            QVERIFY(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Unexpected response type: ")));
        }
    }
};

// Needs no window system, but does need the application object whose event loop drives the network
// and the coroutines.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
