/*
 * Feeds plain values to the rule functions behind a voice memo's transcription and compares their
 * answers, with no backend, audio file or network call. The larger checks are tables, where a
 * function ending in _data supplies the rows and its partner fetches one row at a time and makes
 * the comparison. The rows sit close to the limits, such as 180 s against 180.001 s, so a changed
 * comparison or rounding shows up as one named row. The one thing shared between tests is the app
 * language, which is set back after each row.
 */
#include "core/errors/error_kinds.h"
#include "core/l10n/current_app_locale.h"
#include "domain/audio/store/local_audio_entry.h"
#include "domain/transcription/voice_memo/voice_memo_live_status.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_rules.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_state.h"
#include "optional_value_metatypes.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;
using namespace corvella::voice_memo_transcribe_rules;
using MemoState = corvella::voice_memo_transcribe::VoiceMemoTranscribeState;
using Step = corvella::voice_memo_transcribe::VoiceMemoTranscribeStep;

// Lets these types serve as columns of the test tables. The declarations must stand at global
// scope, with full names, before the first use.
Q_DECLARE_METATYPE(corvella::voice_memo_transcribe_rules::Route)
Q_DECLARE_METATYPE(std::exception_ptr)
Q_DECLARE_METATYPE(corvella::VoiceMemoTranscribeStep)

// The decisions of a voice memo's transcription that take only their inputs: which route a recording takes,
// the key every route sends, which titles the refined title may replace, when the playback copy is sent as it
// is, the text of a failure, and how progress is published.
class TestVoiceMemoTranscribeRules : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each row, even a failed one, so a test that switches to Burmese need not switch
    // back itself.
    void cleanup() { setCurrentAppLocale(QStringLiteral("en")); }

    void route_data()
    {
        QTest::addColumn<bool>("trimmed");
        QTest::addColumn<QString>("cloudPath"); // "-" for none
        QTest::addColumn<double>("seconds");
        QTest::addColumn<Route>("route");

        const QString cloud = QStringLiteral("u/voice_memos/n.m4a");
        // Two trim states, three cloud paths and two lengths make 12 rows, with the expected route
        // worked out beside them.
        for (const bool trimmed : {false, true}) {
            for (const QString &path : {cloud, QStringLiteral(""), QStringLiteral("-")}) {
                // The limit itself belongs to the inline route: 180.0 s is still sent inline,
                // while 180.001 s becomes an upload.
                for (const double seconds : {180.0, 180.001}) {
                    Route expected = seconds > 180.0 ? Route::freshUploadJob : Route::inlineRequest;
                    // A cloud copy wins whatever the length, but only for an untrimmed memo with a
                    // path that is not empty. With the path set and 180.001 s, the untrimmed memo
                    // takes the cloud job and the trimmed one a fresh upload.
                    if (!trimmed && path == cloud)
                        expected = Route::cloudJob;
                    // Three decimals keep 180.000 and 180.001 apart, so each row gets a name of
                    // its own.
                    const QByteArray name = QStringLiteral("%1, cloud path %2, %3 s")
                                                .arg(trimmed ? "trimmed" : "untrimmed",
                                                     path == QLatin1String("-") ? "none" : path.isEmpty() ? "empty" : "set")
                                                .arg(seconds, 0, 'f', 3)
                                                .toUtf8();
                    QTest::newRow(name.constData()) << trimmed << path << seconds << expected;
                }
            }
        }
    }

    void route()
    {
        QFETCH(bool, trimmed);
        QFETCH(QString, cloudPath);
        QFETCH(double, seconds);
        QFETCH(Route, route);
        // The dash becomes an absent path, so that "no path" and "empty path" are tested as two
        // inputs. Both must count as no cloud copy.
        const std::optional<QString> path = cloudPath == QLatin1String("-") ? std::nullopt : std::optional<QString>(cloudPath);
        QCOMPARE(chooseRoute(path, trimmed, seconds), route);
        // The two functions must agree: the cloud copy is used exactly when the cloud route is
        // chosen.
        QCOMPARE(useCloudCopyForTranscription(path, trimmed), route == Route::cloudJob);
        // A file handed over by the caller never looks for the cloud copy.
        QCOMPARE(chooseFileRoute(seconds), seconds > 180.0 ? Route::freshUploadJob : Route::inlineRequest);
    }

    void key_data()
    {
        QTest::addColumn<std::optional<qint64>>("start");
        QTest::addColumn<std::optional<qint64>>("end");
        QTest::addColumn<QString>("key");
        QTest::newRow("no trim") << std::optional<qint64>() << std::optional<qint64>() << "vm:n1:0-0";
        // A missing bound is written as 0, so a start of 1500 ms without an end gives 1500-0.
        QTest::newRow("start only") << std::optional<qint64>(1500) << std::optional<qint64>() << "vm:n1:1500-0";
        QTest::newRow("both bounds") << std::optional<qint64>(1500) << std::optional<qint64>(241500) << "vm:n1:1500-241500";
    }

    // The key depends on the note and its trim alone. A repeat of the same request therefore
    // carries the same key, and a changed trim gives a new one.
    void key()
    {
        QFETCH(std::optional<qint64>, start);
        QFETCH(std::optional<qint64>, end);
        QFETCH(QString, key);
        QCOMPARE(idempotencyKey(QStringLiteral("n1"), start, end), key);
    }

    void defaultTitle_data()
    {
        QTest::addColumn<QString>("appLanguage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("isDefault");
        // Each title is tried with the app in both languages, 12 rows in all, because the answer
        // must not depend on the current language.
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("my")}) {
            const QByteArray in = ", app in " + language.toUtf8();
            QTest::newRow(("empty" + in).constData()) << language << "" << true;
            QTest::newRow(("English default" + in).constData()) << language << "Voice memo — Mar 7, 9:05 PM" << true;
            QTest::newRow(("Burmese default" + in).constData()) << language << "အသံမှတ်စု — မတ် 7၊ 9:05 PM" << true;
            QTest::newRow(("user's own title" + in).constData()) << language << "Team sync notes" << false;
            // The default words count only at the start of a title; here they come after "My".
            QTest::newRow(("own title quoting the words" + in).constData()) << language << "My voice memo — draft" << false;
            // The words alone are not enough either. Without the dash after them the title is the
            // user's own and must be kept.
            QTest::newRow(("default words without the dash" + in).constData()) << language << "Voice memo about tea" << false;
        }
    }

    void defaultTitle()
    {
        QFETCH(QString, appLanguage);
        QFETCH(QString, title);
        QFETCH(bool, isDefault);
        // Set before the call, so that a rule which knew only the current language's words would
        // fail on the other language's default.
        setCurrentAppLocale(appLanguage);
        QCOMPARE(isDefaultVoiceMemoTitle(title), isDefault);
    }

    void playbackCopyReuse_data()
    {
        QTest::addColumn<bool>("trimmed");
        QTest::addColumn<bool>("tabletop");
        QTest::addColumn<QString>("switchOn"); // a configuration switch turned away from the plain chain
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("reused");
        // The one row in which the copy may be sent. Each row below changes a single thing from
        // it, which shows that any one of them is enough to refuse the copy.
        QTest::newRow("plain close-talk memo with a complete copy") << false << false << "" << true << true;
        QTest::newRow("copy not complete") << false << false << "" << false << false;
        QTest::newRow("trimmed") << true << false << "" << true << false;
        QTest::newRow("tabletop") << false << true << "" << true << false;
        QTest::newRow("atempo on") << false << false << "atempo" << true << false;
        QTest::newRow("silence collapse on") << false << false << "silence" << true << false;
        QTest::newRow("denoise on") << false << false << "afftdn" << true << false;
        QTest::newRow("16 kHz resample on") << false << false << "resample" << true << false;
        QTest::newRow("loudness target -14") << false << false << "loudnorm" << true << false;
    }

    void playbackCopyReuse()
    {
        QFETCH(bool, trimmed);
        QFETCH(bool, tabletop);
        QFETCH(QString, switchOn);
        QFETCH(bool, complete);
        QFETCH(bool, reused);
        LocalAudioEntry entry;
        entry.noteId = QStringLiteral("n");
        entry.filePath = QStringLiteral("/x/n.m4a");
        entry.durationSeconds = 60;
        entry.tabletopMode = tabletop;
        if (trimmed) {
            // The trim keeps 1 s to 30 s of the 60 s recording.
            entry.trimStartMs = 1000;
            entry.trimEndMs = 30000;
        }
        AppConfig config = AppConfig::defaults();
        // Each switch is on only in the row that names it. For the empty name all four are turned
        // off, whatever the defaults hold.
        config.ffmpegAtempoEnabled = switchOn == QLatin1String("atempo");
        config.ffmpegSilenceCollapseEnabled = switchOn == QLatin1String("silence");
        config.ffmpegAfftdnEnabled = switchOn == QLatin1String("afftdn");
        config.ffmpegResample16kEnabled = switchOn == QLatin1String("resample");
        // The target has no off value here, so the default stays in the other rows and only this
        // one moves it to -14.
        if (switchOn == QLatin1String("loudnorm"))
            config.ffmpegLoudnormTargetLufs = -14;
        // Completeness is handed in as an argument, so the path in the entry needs no file behind
        // it.
        QCOMPARE(canReusePlaybackCopy(entry, config, complete), reused);
    }

    void friendlyText_data()
    {
        // An exception pointer can carry errors of different types in one column, and the rule has
        // to tell them apart from it.
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("text");
        const std::exception_ptr lost =
            std::make_exception_ptr(TransportError(QNetworkReply::RemoteHostClosedError, QStringLiteral("closed")));
        const std::exception_ptr timedOut = std::make_exception_ptr(TimeoutError(QStringLiteral("transcribe")));
        const std::exception_ptr plain = std::make_exception_ptr(std::runtime_error("note not found"));
        const QString generic = "Couldn't transcribe this recording right now. Tap Try again whenever you're ready — your "
                                "audio is still here.";
        const QString vpn = "Your internet is working, but this network is blocking the transcription service. Turn on a "
                            "VPN and try again — your recording is safe.";
        const QString connection = "Couldn't reach the transcription service. Check your connection and try again — your "
                                   "recording is safe.";
        QTest::newRow("lasting error, online") << plain << int(NetworkStatus::online) << generic;
        // The blocked verdict must not change the text of an error that did not come from the
        // network; a VPN would not help there.
        QTest::newRow("lasting error, blocked") << plain << int(NetworkStatus::blocked) << generic;
        QTest::newRow("dropped connection, blocked") << lost << int(NetworkStatus::blocked) << vpn;
        QTest::newRow("dropped connection, online") << lost << int(NetworkStatus::online) << connection;
        // A time-out counts as a network failure just as a dropped connection does. The VPN text
        // is kept for a blocked network, so offline gets the connection text.
        QTest::newRow("time-out, offline") << timedOut << int(NetworkStatus::offline) << connection;
    }

    void friendlyText()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(int, verdict);
        QFETCH(QString, text);
        QCOMPARE(friendlyError(error, NetworkStatus(verdict)), text);
    }

    void friendlyTextFollowsTheAppLanguage()
    {
        setCurrentAppLocale(QStringLiteral("my"));
        const QString text = friendlyError(std::make_exception_ptr(std::runtime_error("x")), NetworkStatus::online);
        // Checks only that the text is no longer the English one and is not empty, so the
        // translation can be reworded without touching this test.
        QVERIFY(!text.startsWith(QLatin1String("Couldn't")));
        QVERIFY(!text.isEmpty());
    }

    void preparePercent_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("percent");
        QTest::newRow("below zero") << -0.2 << 0;
        // The fraction is turned into a rounded percent: 0.005 gives 0.5 and so 1, while 0.0049
        // gives 0.49 and so 0.
        QTest::newRow("half a percent rounds up") << 0.005 << 1;
        QTest::newRow("just under half") << 0.0049 << 0;
        // Rounding would make 99.5 into 100, but the result is held between 0 and 99, so
        // preparation never reads as finished, not even at 1.0.
        QTest::newRow("ninety-nine and a half stops at 99") << 0.995 << 99;
        QTest::newRow("whole") << 1.0 << 99;
    }

    void preparePercent()
    {
        QFETCH(double, fraction);
        QFETCH(int, percent);
        // The qualified name is needed because this test function has the same name and would hide
        // the rule.
        QCOMPARE(voice_memo_transcribe_rules::preparePercent(fraction), percent);
    }

    void mimeAndLanguage()
    {
        // The case of the extension does not matter.
        QCOMPARE(mimeTypeForPath(QStringLiteral("u/voice_memos/n.MP3")), QStringLiteral("audio/mpeg"));
        QCOMPARE(mimeTypeForPath(QStringLiteral("u/voice_memos/n.m4a")), QStringLiteral("audio/mp4"));
        // Only the last extension decides, so ".mp3" in the middle of a name does not make it an
        // MP3.
        QCOMPARE(mimeTypeForPath(QStringLiteral("/x/n.mp3.m4a")), QStringLiteral("audio/mp4"));
        // No chosen language is sent as the word "NONE"; a chosen one passes unchanged.
        QCOMPARE(sentLanguage(QString()), QStringLiteral("NONE"));
        QCOMPARE(sentLanguage(QStringLiteral("ORIGINAL")), QStringLiteral("ORIGINAL"));
    }

    void jobProgress_data()
    {
        QTest::addColumn<std::optional<int>>("completed");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<std::optional<double>>("progress");
        QTest::newRow("no total") << std::optional<int>(3) << std::optional<int>() << std::optional<double>();
        // A total of 0 gives no progress at all, as an unknown total does, so there is never a
        // division by zero.
        QTest::newRow("total 0") << std::optional<int>(0) << std::optional<int>(0) << std::optional<double>();
        // An unknown count of finished chunks is taken as 0 once the total is known.
        QTest::newRow("none done yet") << std::optional<int>() << std::optional<int>(4) << std::optional<double>(0.0);
        // The finished share is scaled by 0.95: 2 of 4 is 0.5, which becomes 0.475. At 4 of 4 it
        // reaches 0.95, and 9 of 4 is held there too.
        QTest::newRow("half") << std::optional<int>(2) << std::optional<int>(4) << std::optional<double>(0.475);
        QTest::newRow("all done stays below finished") << std::optional<int>(4) << std::optional<int>(4) << std::optional<double>(0.95);
        QTest::newRow("more done than total") << std::optional<int>(9) << std::optional<int>(4) << std::optional<double>(0.95);
    }

    void jobProgress()
    {
        QFETCH(std::optional<int>, completed);
        QFETCH(std::optional<int>, total);
        QFETCH(std::optional<double>, progress);
        MemoState state;
        state.completedChunks = completed;
        state.totalChunks = total;
        const std::optional<double> actual = state.jobProgress();
        // Compared first, because a mismatch returns from the test here; the values are then read
        // only when both are present.
        QCOMPARE(actual.has_value(), progress.has_value());
        // QCOMPARE allows doubles a small tolerance, so the product need not match the table's
        // number to the last bit.
        if (progress)
            QCOMPARE(*actual, *progress);
    }

    void cardState_data()
    {
        QTest::addColumn<Step>("step");
        // A second enum of its own, with nearly the same names as the run's steps; the run's
        // "completed" is the card's "done".
        QTest::addColumn<corvella::VoiceMemoTranscribeStep>("card");
        QTest::addColumn<bool>("showsProgress");
        QTest::addColumn<bool>("showsError");
        QTest::newRow("idle") << Step::idle << corvella::VoiceMemoTranscribeStep::idle << false << false;
        QTest::newRow("preparing") << Step::preparing << corvella::VoiceMemoTranscribeStep::preparing << true << false;
        QTest::newRow("transcribing") << Step::transcribing << corvella::VoiceMemoTranscribeStep::transcribing << false << false;
        QTest::newRow("refining") << Step::refining << corvella::VoiceMemoTranscribeStep::refining << false << false;
        QTest::newRow("completed") << Step::completed << corvella::VoiceMemoTranscribeStep::done << false << false;
        QTest::newRow("error") << Step::error << corvella::VoiceMemoTranscribeStep::error << false << true;
    }

    // What a note card shows of a run: its step, the preparation's progress only while preparing, and the
    // message only of an error.
    void cardState()
    {
        QFETCH(Step, step);
        QFETCH(corvella::VoiceMemoTranscribeStep, card);
        QFETCH(bool, showsProgress);
        QFETCH(bool, showsError);
        MemoState state;
        state.step = step;
        // Progress and message are set in every row, whatever the step, so the step alone decides
        // which of them reaches the card.
        state.prepareProgress = 0.4;
        state.errorMessage = QStringLiteral("Transcription failed");
        const corvella::VoiceMemoTranscribeState shown = VoiceMemoLiveStatus::cardStateOf(state);
        QCOMPARE(shown.step, card);
        QCOMPARE(shown.prepareProgress.has_value(), showsProgress);
        QCOMPARE(shown.errorMessage.has_value(), showsError);
    }

    // A given producer may clear a field; an absent one keeps it; the note never changes.
    void copyWithClearsAndKeeps()
    {
        MemoState state;
        state.noteId = QStringLiteral("n");
        state.step = Step::transcribing;
        state.jobId = QStringLiteral("j");
        state.statusMessage = QStringLiteral("Transcribing…");
        // The job id is not named here and so must be kept, while the status message gets a
        // producer that yields nothing and must be cleared. The named fields have to follow the
        // order in which the struct declares them.
        const MemoState next =
            state.copyWith({.step = Step::error, .errorMessage = setTo<QString>(QStringLiteral("x")),
                            .statusMessage = setTo<QString>(std::nullopt)});
        QCOMPARE(next.noteId, QStringLiteral("n"));
        QCOMPARE(next.step, Step::error);
        QCOMPARE(next.jobId, std::optional<QString>(QStringLiteral("j")));
        QCOMPARE(next.statusMessage, std::optional<QString>());
        QCOMPARE(next.errorMessage, std::optional<QString>(QStringLiteral("x")));
    }
};

// No window is needed, so the tests run on a QCoreApplication.
QTEST_GUILESS_MAIN(TestVoiceMemoTranscribeRules)
#include "tst_voice_memo_transcribe_rules.moc"
