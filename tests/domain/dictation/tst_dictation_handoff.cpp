/*
 * Drives the dictation handoff from the host's end of a fake channel and checks the answer the
 * host gets, the request the transcribe function receives and the entry left in the history. A
 * clip travels through the handoff and the API client to the test backend; the answer is recorded
 * by the fake host, the request body by the recording HTTP client. The signed-in client, the
 * provider scope and the temporary folder last for the whole class, while the host channels and
 * the handoff are set up again for each test. An entry may be written after the answer has gone
 * out, so tests poll the history for it. Tests that move the shared clock put it back.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "crash_reporting/fake_crash_reporter.h"
#include "domain/dictation/data/dictation_repository.h"
#include "domain/dictation/handoff/dictation_clip.h"
#include "domain/dictation/handoff/dictation_handoff.h"
#include "domain/dictation/handoff/dictation_transcribe.h"
#include "domain/dictation/state/dictation_output_notifier.h"
#include "fake_host_channels.h"
#include "preferences/preferences.h"
#include "signed_in_client.h"
#include "speech_media.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

namespace media = test::speech_media;

// Sends through the network and keeps the body of every call of a server function.
class FunctionRecorder : public HttpClient
{
public:
    // The body is read before the request is moved on, since a moved-from request may be empty.
    // Each retry comes through here again, so the list grows by one per attempt, not per clip.
    QNetworkReply *send(HttpRequest request) override
    {
        if (request.request.url().path() == QLatin1String("/functions/v1/transcribe"))
            transcribeBodies.append(QJsonDocument::fromJson(request.body).object());
        return m_inner.send(std::move(request));
    }
    QList<QJsonObject> transcribeBodies;

private:
    NetworkHttpClient m_inner;
};

QCoro::Task<QString> dictationTestDeviceId()
{
    co_return QStringLiteral("device-dictation-test");
}

// Finishes at once in place of the API client's wait, so a failing call goes through its three
// attempts without real delays.
QCoro::Task<void> dictationNoWait(std::chrono::milliseconds)
{
    co_return;
}

// The fixed fields come back in the checks: 2.5 seconds and TextEdit in the entry, 2.5 also in the
// request. An invalid take leaves the key out altogether, which is how a host that sends no take
// is imitated.
QVariantMap clipMap(const QByteArray &audio, const QString &mime, const QVariant &take = QVariant())
{
    QVariantMap clip{{"audio", audio}, {"mime", mime}, {"seconds", 2.5}, {"app", "TextEdit"}, {"voice", "peak -12 dB"}};
    if (take.isValid())
        clip.insert("take", take);
    return clip;
}

} // namespace

class TestDictationHandoff : public QObject
{
    Q_OBJECT

    test::BackendFixture m_backend;
    // Shared with the client, so the tests can read what was sent after the client itself has
    // moved into the scope.
    std::shared_ptr<FunctionRecorder> m_http = std::make_shared<FunctionRecorder>();
    // Borrowed: the scope owns the client once initTestCase() has handed it over, so this pointer
    // is good for as long as the scope keeps it.
    BackendClient *m_client = nullptr;
    QString m_userId;
    // Declared before m_scope and so destroyed after it: the preferences and the repository are
    // gone before their folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<ProviderScope> m_scope;
    std::unique_ptr<test::FakeHostChannels> m_host;
    FakeCrashReporter m_reporter;
    // The repository asks for this value whenever it needs the time, so moving it ages entries
    // without any waiting.
    QDateTime m_now = QDateTime(QDate(2026, 3, 14), QTime(12, 0));

    DictationRepository &repository() { return m_scope->read(dictationRepositoryProvider); }
    // Expiry shows up on reading: the ageing tests move m_now, call this, and then expect the old
    // entries to be gone.
    QList<DictationEntry> history() { return awaitTask(repository().history()); }

    // Sends a clip as the host does and waits for the app's answer.
    void sendClip(const QVariantMap &clip)
    {
        awaitTask(m_host->hostEnd(HostChannels::shell).invoke(QStringLiteral("dictationAudio"), clip));
    }
    // Gives the arguments of the app's calls to the host in the order they were made. m_host is
    // new for each test, so answers from earlier tests cannot appear.
    QList<QVariantMap> answers(const QString &method) const
    {
        QList<QVariantMap> found;
        for (const test::HostCall &call : m_host->calls) {
            if (call.channel == HostChannels::shell && call.method == method)
                found << call.argument.toMap();
        }
        return found;
    }
    // A folder that does not exist yet gives an empty list, so this also works before any clip has
    // been kept.
    QStringList clipFiles() const { return QDir(m_dir.filePath("clips")).entryList(QDir::Files); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        std::unique_ptr<BackendClient> client = test::signedInClient(m_backend, QStringLiteral("quill@example.com"), m_userId, m_http);
        QVERIFY(!m_userId.isEmpty());
        // Taken before the unique_ptr is moved. The move changes the owner and not the object's
        // address, so the pointer stays valid.
        m_client = client.get();
        m_scope = std::make_unique<ProviderScope>();
        // A lambda that captured the unique_ptr itself could not be copied; the shared_ptr around
        // it makes that possible. The factory can deliver the client once, and a second run would
        // return null, so supabaseClientProvider must not be invalidated.
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
        m_scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
        // Builds the provider right away, which puts the client in the scope's hands before
        // anything else uses m_client.
        m_scope->read(supabaseClientProvider);
        m_scope->overrideWith(apiClientProvider, [](ProviderScope &scope) {
            ApiClientOptions options;
            options.deviceId = dictationTestDeviceId;
            options.wait = dictationNoWait;
            return std::make_unique<ApiClient>(scope.read(supabaseClientProvider), options);
        });
        const QString prefs = m_dir.filePath("prefs.ini");
        m_scope->overrideWith(preferencesProvider, [prefs](ProviderScope &) { return std::make_unique<Preferences>(prefs); });
        const QString clips = m_dir.filePath("clips");
        m_scope->overrideWith(dictationRepositoryProvider, [this, clips](ProviderScope &scope) {
            DictationRepositoryOptions options;
            options.client = &scope.read(supabaseClientProvider);
            options.preferences = &scope.read(preferencesProvider);
            options.clipFolder = clips;
            // Captures this and not a copy of the time, so later changes to m_now take effect in
            // the repository that already exists.
            options.now = [this] { return m_now; };
            return std::make_unique<DictationRepository>(options);
        });
        CrashReportingOptions reporting;
        reporting.dsn = QStringLiteral("https://public@reports.example.com/7");
        // Set up once for the class, and init() does not clear what it captured. Tests therefore
        // look at the last event or at the growth in their number.
        m_reporter.init(reporting);
    }

    void init()
    {
        // A fault whose count was not used up would otherwise hit the first matching call of the
        // next test.
        QVERIFY(m_backend.clearFaults());
        // Clears the rows on the server; the repository's own store is cleared separately just
        // below.
        test::clearTables(*m_client, {"dictations"});
        awaitTaskClear();
        m_http->transcribeBodies.clear();
        m_host = std::make_unique<test::FakeHostChannels>();
        installDictationHandoff(*m_scope, m_host->channels());
        // The app's reporter stands in for the fake one.
        m_scope->overrideWith(dictationHandoffProvider, [this](ProviderScope &scope) {
            // The handoff built here reports to m_reporter, whose events and breadcrumbs the tests
            // read.
            return std::make_unique<DictationHandoff>(scope, m_host->appEnd(HostChannels::shell), m_reporter);
        });
        // The choice lives in the scope, which outlasts a test. Without this reset, JAPANESE and
        // formal from one test would end up in the next one's request.
        m_scope->read(dictationOutputProvider).setLanguage(QStringLiteral("ORIGINAL"));
        m_scope->read(dictationOutputProvider).setStyle(DictationStyle::asSpoken);
    }
    void cleanup()
    {
        // The handoff holds an end of m_host's channel, so it has to go before the host does.
        m_scope->invalidate(dictationHandoffProvider);
        m_host.reset();
    }

    // Follows real speech all the way through, with no fault injected.
    void spokenWordsComeBackAsTextAndAWrittenEntry()
    {
        if (!media::hasProgram(QStringLiteral("espeak-ng")) || !media::hasProgram(QStringLiteral("ffmpeg")))
            QSKIP("espeak-ng and ffmpeg are needed: run scripts/install-deps.sh");
        QTemporaryDir dir;
        const QString wav = dir.filePath("said.wav");
        const QString flac = dir.filePath("said.flac");
        // espeak-ng writes a WAV file, which the next step turns into mono 16 kHz FLAC to match
        // the audio/flac type the clip is sent with.
        QVERIFY(media::run(QStringLiteral("espeak-ng"), {"-v", "en-us", "-s", "150", "-w", wav, "the weather is fine today"}));
        QVERIFY(media::convert(wav, flac, {"-ac", "1", "-ar", "16000"}));
        QFile file(flac);
        QVERIFY(file.open(QIODevice::ReadOnly));

        // GIVEN Japanese and Formal chosen WHEN the host hands over take 7 THEN its words come back with 7.
        m_scope->read(dictationOutputProvider).setLanguage(QStringLiteral("JAPANESE"));
        m_scope->read(dictationOutputProvider).setStyle(DictationStyle::formal);
        sendClip(clipMap(file.readAll(), QStringLiteral("audio/flac"), qlonglong(7)));
        const QList<QVariantMap> texts = answers(QStringLiteral("dictationText"));
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first().value("take"), QVariant(qlonglong(7)));
        const QString text = texts.first().value("text").toString();
        // Looks for one word only, as the exact wording and punctuation depend on the recogniser.
        QVERIFY2(text.contains(QLatin1String("weather")), qPrintable(text));

        QCOMPARE(m_http->transcribeBodies.size(), 1);
        const QJsonObject body = m_http->transcribeBodies.first();
        QCOMPARE(body.value("outputLanguage").toString(), QStringLiteral("JAPANESE"));
        QCOMPARE(body.value("outputStyle").toString(), QStringLiteral("formal"));

        // The answer to the host does not wait for the entry, so the history is polled for up to
        // five seconds.
        QVERIFY(QTest::qWaitFor([&] { return history().size() == 1; }, 5000));
        const DictationEntry entry = history().first();
        QCOMPARE(entry.kind, DictationKind::written);
        QCOMPARE(entry.text, text);
        QCOMPARE(entry.app, std::optional<QString>("TextEdit"));
        QCOMPARE(entry.seconds, 2.5);
        QCOMPARE(entry.outputLanguage, std::optional<QString>("JAPANESE"));
        QCOMPARE(entry.outputStyle, DictationStyle::formal);
        // The stand-in hears "en", which names no row: kept as it came.
        QCOMPARE(entry.inputLanguage, std::optional<QString>("en"));
        // No breadcrumb carries the words.
        for (const CrashBreadcrumb &crumb : m_reporter.breadcrumbs())
            QVERIFY(!crumb.message.contains(QLatin1String("weather")));
    }

    // The extra column lists just the fields a choice adds to the request. ORIGINAL and asSpoken
    // add none, so the first row expects the bare request.
    void theRequestCarriesTheChoice_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<DictationStyle>("style");
        QTest::addColumn<QJsonObject>("extra");
        QTest::newRow("as spoken") << "ORIGINAL" << DictationStyle::asSpoken << QJsonObject();
        QTest::newRow("translated") << "KOREAN" << DictationStyle::asSpoken << QJsonObject{{"outputLanguage", "KOREAN"}};
        QTest::newRow("styled") << "ORIGINAL" << DictationStyle::veryCasual << QJsonObject{{"outputStyle", "very_casual"}};
    }
    void theRequestCarriesTheChoice()
    {
        QFETCH(QString, language);
        QFETCH(DictationStyle, style);
        QFETCH(QJsonObject, extra);
        m_scope->read(dictationOutputProvider).setLanguage(language);
        m_scope->read(dictationOutputProvider).setStyle(style);
        sendClip(clipMap("hello there", QStringLiteral("audio/wav")));
        QCOMPARE(m_http->transcribeBodies.size(), 1);
        QJsonObject body = m_http->transcribeBodies.first();
        // The key differs for each clip, so it is taken out and checked by shape. What remains is
        // compared as a whole, so an unexpected field fails the test too.
        const QString key = body.take("idempotencyKey").toString();
        // The prefix is followed by a version 4 UUID: the third group starts with 4, and the
        // fourth with 8, 9, a or b.
        static const QRegularExpression keyShape(
            QStringLiteral("^dictation:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QVERIFY2(keyShape.match(key).hasMatch(), qPrintable(key));
        // The clip's app and voice are absent because they must not be sent. For KOREAN the loop
        // below adds outputLanguage, which makes seven fields out of six.
        QJsonObject expected{{"audioBase64", QString::fromLatin1(QByteArray("hello there").toBase64())},
                             {"mimeType", "audio/wav"}, {"inputLanguage", "auto"}, {"durationSeconds", 2.5},
                             {"audioQuality", "good"}, {"source", "dictation"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            expected.insert(it.key(), it.value());
        QCOMPARE(body, expected);
    }

    void theTakeIsEchoedOnlyWhenTheHostSentAnInteger_data()
    {
        QTest::addColumn<QVariant>("take");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QVariant>("echoed");
        QTest::newRow("text, none") << QVariant() << false << QVariant();
        QTest::newRow("text, integer") << QVariant(qlonglong(3)) << false << QVariant(qlonglong(3));
        // A double is refused even when it holds a whole number: the type the host sent decides,
        // not whether the value could be converted.
        QTest::newRow("text, a double") << QVariant(3.0) << false << QVariant();
        QTest::newRow("text, a string") << QVariant(QStringLiteral("3")) << false << QVariant();
        QTest::newRow("failure, none") << QVariant() << true << QVariant();
        QTest::newRow("failure, integer") << QVariant(qlonglong(9)) << true << QVariant(qlonglong(9));
    }
    void theTakeIsEchoedOnlyWhenTheHostSentAnInteger()
    {
        QFETCH(QVariant, take);
        QFETCH(bool, fails);
        QFETCH(QVariant, echoed);
        // The count matches the client's three attempts. With fewer faults a later attempt would
        // get through and the host would receive a text.
        if (fails)
            QVERIFY(m_backend.injectFault(QJsonObject{{"function", "transcribe"}, {"method", "POST"}, {"status", 500}, {"count", 3}}));
        sendClip(clipMap("hello there", QStringLiteral("audio/flac"), take));
        const QList<QVariantMap> sent = answers(fails ? QStringLiteral("dictationFailed") : QStringLiteral("dictationText"));
        QCOMPARE(sent.size(), 1);
        // Checks for the key itself, because value() returns the same invalid QVariant for a
        // missing key as for an empty one.
        QCOMPARE(sent.first().contains("take"), echoed.isValid());
        if (echoed.isValid())
            QCOMPARE(sent.first().value("take"), echoed);
        // Checks the same rule directly where the clip is parsed, apart from the answer.
        QCOMPARE(DictationClip::fromHost(clipMap("x", "audio/flac", take)).take.has_value(), echoed.isValid());
    }

    void aFailedTranscriptionKeepsTheClipForAWeek_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("extension");
        QTest::newRow("flac") << "audio/flac" << ".flac";
        QTest::newRow("wav") << "audio/wav" << ".wav";
    }
    void aFailedTranscriptionKeepsTheClipForAWeek()
    {
        QFETCH(QString, mime);
        QFETCH(QString, extension);
        // GIVEN the transcription failing three times WHEN take 4 arrives THEN the host hears it failed.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "transcribe"}, {"method", "POST"}, {"status", 500}, {"count", 3}}));
        sendClip(clipMap("the secret words", mime, qlonglong(4)));
        // Compares the whole map, so the host gets a plain reason and the take, with no detail
        // from the server.
        QCOMPARE(answers(QStringLiteral("dictationFailed")), (QList<QVariantMap>{{{"reason", "failed"}, {"take", qlonglong(4)}}}));
        QVERIFY(answers(QStringLiteral("dictationText")).isEmpty());
        // One key for all three attempts.
        QCOMPARE(m_http->transcribeBodies.size(), 3);
        // An equal key lets a server recognise a repeated attempt as the same request.
        QCOMPARE(m_http->transcribeBodies.at(2).value("idempotencyKey"), m_http->transcribeBodies.at(0).value("idempotencyKey"));
        // One report, which carries neither the words nor the server's answer.
        const CrashEvent report = m_reporter.capturedEvents().last();
        QCOMPARE(report.exceptions.size(), 1);
        QVERIFY(!report.exceptions.first().value.contains(QLatin1String("secret")));

        QVERIFY(QTest::qWaitFor([&] { return history().size() == 1; }, 5000));
        const DictationEntry entry = history().first();
        QCOMPARE(entry.kind, DictationKind::failed);
        // The file is named after the entry's id, with the extension of its audio type. The exact
        // list also shows that init() removed clips kept by earlier failed takes.
        QCOMPARE(clipFiles(), QStringList{entry.id + extension});
        // Also makes sure there is a value before the optional is dereferenced below.
        QCOMPARE(repository().clip(entry), std::optional<QByteArray>("the secret words"));

        // A retry of the kept clip makes a new key.
        const QByteArray clip = *repository().clip(entry);
        // Calls the transcription directly, without the host, and makes the fourth request. With
        // the old key it could be taken for a repeat of the failed one.
        awaitTask(transcribeDictation(*m_scope, clip, mime, DictationOutput(), 1));
        QCOMPARE(m_http->transcribeBodies.size(), 4);
        QVERIFY(m_http->transcribeBodies.at(3).value("idempotencyKey") != m_http->transcribeBodies.at(0).value("idempotencyKey"));

        // One minute past seven days. Reading the history then drops the entry and deletes its
        // clip file as well.
        m_now = m_now.addDays(7).addSecs(60);
        QVERIFY(history().isEmpty());
        QVERIFY(clipFiles().isEmpty());
        // init() does not reset m_now, so a test that moves it has to put it back.
        m_now = QDateTime(QDate(2026, 3, 14), QTime(12, 0));
    }

    void aBlankTranscriptIsAnEmptyTextAndNoEntry()
    {
        // The fault mechanism also serves to fix a successful answer: status 200 with a transcript
        // of nothing but white space.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "transcribe"}, {"method", "POST"}, {"status", 200},
                                                  {"body", QJsonObject{{"transcript", " \n "}, {"spokenLanguage", QJsonValue::Null}}}}));
        sendClip(clipMap("nothing much", QStringLiteral("audio/flac"), qlonglong(1)));
        QCOMPARE(answers(QStringLiteral("dictationText")), (QList<QVariantMap>{{{"text", ""}, {"take", qlonglong(1)}}}));
        // An entry that should not appear cannot be polled for, so a late write is given 200 ms to
        // show up first.
        QTest::qWait(200);
        QVERIFY(history().isEmpty());
    }

    // The messages column is the number of crash reports expected. A silent microphone is
    // reported, while the other two verdicts only leave an entry.
    void takesWithoutSpeechLeaveLocalEntries_data()
    {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<int>("messages");
        QTest::newRow("noSpeech") << "noSpeech" << 0;
        QTest::newRow("farOnly") << "farOnly" << 0;
        QTest::newRow("silentMic") << "silentMic" << 1;
    }
    void takesWithoutSpeechLeaveLocalEntries()
    {
        QFETCH(QString, verdict);
        QFETCH(int, messages);
        // Earlier tests may have left events in the reporter, so the difference is checked and not
        // the total.
        const qsizetype before = m_reporter.capturedEvents().size();
        awaitTask(m_host->hostEnd(HostChannels::shell)
                            .invoke(QStringLiteral("dictationNotHeard"), QVariantMap{{"verdict", verdict}, {"voice", "rms 0"}}));
        QCOMPARE(m_reporter.capturedEvents().size() - before, messages);
        if (messages)
            QCOMPARE(*m_reporter.capturedEvents().last().message, QStringLiteral("[Dictation] no sound from the microphone (rms 0)"));
        QVERIFY(QTest::qWaitFor([&] { return history().size() == 1; }, 5000));
        QCOMPARE(history().first().kind, DictationKind::notHeard);
        // There are no words to keep, so the entry's text holds the verdict.
        QCOMPARE(history().first().text, verdict);
        // A day later it is gone.
        m_now = m_now.addSecs(86460);
        // 86460 seconds are a day and one minute. Entries of this kind last a day, where a failed
        // one lasts a week.
        QVERIFY(history().isEmpty());
        m_now = QDateTime(QDate(2026, 3, 14), QTime(12, 0));
    }

    void clipsAreAnsweredAsTheirTranscriptionsEnd()
    {
        // The first clip's transcription is slow; the second's answer goes out first.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "transcribe"}, {"method", "POST"}, {"delay_ms", 800}, {"count", 1}}));
        QCoro::Task<QVariant> first = m_host->hostEnd(HostChannels::shell).invoke(QStringLiteral("dictationAudio"), clipMap("first words", "audio/flac", qlonglong(1)));
        // Gives the first request time to use up the single delayed fault; otherwise the second
        // clip might be the slow one.
        QTest::qWait(100);
        QCoro::Task<QVariant> second = m_host->hostEnd(HostChannels::shell).invoke(QStringLiteral("dictationAudio"), clipMap("second words", "audio/flac", qlonglong(2)));
        awaitTask(std::move(second));
        awaitTask(std::move(first));
        const QList<QVariantMap> texts = answers(QStringLiteral("dictationText"));
        QCOMPARE(texts.size(), 2);
        // Take 2 is answered while take 1 is still held up for 800 ms. Answers can thus overtake
        // each other, and the take number is what ties each one to its clip.
        QCOMPARE(texts.at(0).value("take"), QVariant(qlonglong(2)));
        QCOMPARE(texts.at(1).value("take"), QVariant(qlonglong(1)));
    }

private:
    void awaitTaskClear() { awaitTask(repository().clearAll()); }
};

// Runs on a QCoreApplication without a display. Its event loop carries the network replies and
// coroutines that the tests wait for.
QTEST_GUILESS_MAIN(TestDictationHandoff)
#include "tst_dictation_handoff.moc"
