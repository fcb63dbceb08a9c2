#include "../../../domain/transcription/voice_memo/voice_memo_world.h"
#include "bar_world.h"

#include "core/l10n/current_app_locale.h"
#include "features/notes/player_bar/player_bar_transcription.h"
#include "features/notes/player_bar/transcribe_row_rules.h"
#include "features/notes/player_bar/transcribe_seams.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"

#include <QRegularExpression>
#include <QTest>

using namespace corvella;
using namespace corvella::test;
using Step = voice_memo_transcribe::VoiceMemoTranscribeStep;
using PressOutcome = PlayerBarTranscription::PressOutcome;

namespace {

VoiceMemoWorld *g_world = nullptr;

// The bar's transcriptions against the stand-in: the world's notifiers, sharing the scope's one-at-a-time slot.
const ProviderFamily<VoiceMemoTranscribeNotifier, QString> standInTranscriptions{
    "standInBarTranscriptions",
    [](ProviderScope &scope, const QString &noteId) {
        return g_world->makeNotifier(noteId, {}, &scope.read(activeVoiceMemoTranscribeNoteIdProvider));
    },
    ProviderLifetime::autoDispose};

} // namespace

// Transcribing from the player bar against the stand-in backend and its recogniser, with a five-minute
// recording spoken by espeak-ng that goes to a server job: the rail's steps and estimates while it runs, the
// text at its end, cancelling, one at a time, and taking the job up again after the app started over.
class TestPlayerBarTranscribeEndToEnd : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    QTemporaryDir m_media;
    QByteArray m_speech;
    std::unique_ptr<VoiceMemoWorld> m_world;
    std::unique_ptr<ProviderScope> m_scope;

    // A recording without text, in the cloud and on this device, in summary mode.
    Note summaryMemo()
    {
        const Note bare = m_world->voiceMemoNote();
        const QString path = m_world->uploadCloudCopy(bare.id(), m_speech);
        awaitTask(m_world->client->from(QStringLiteral("notes"))
                      .update({{QStringLiteral("audio_storage_path"), path},
                               {QStringLiteral("transcription_mode"), QStringLiteral("summary")}})
                      .eq(QStringLiteral("id"), bare.id())
                      .execute());
        const Note stored = *awaitTask(m_world->notes->fetchOne(bare.id()));
        m_world->loaded = QList<Note>{stored};
        m_world->saveLocal(stored.id(), m_speech, 300);
        return stored;
    }

    // The recogniser's windows: a slow first one, then quicker ones. More windows than a job needs: a job
    // cancelled by an earlier test may still take some.
    bool scriptSlowStart(int windows, int firstDelayMs, int laterDelayMs)
    {
        QJsonArray script;
        for (int i = 0; i < windows; ++i)
            script.append(QJsonObject{{"text", QStringLiteral("window %1 words").arg(i + 1)},
                                      {"delay_ms", i == 0 ? firstDelayMs : laterDelayMs}});
        return m_backend.requestJson("POST", QStringLiteral("/__hooks/recogniser"), QJsonObject{{"windows", script}}).status == 200;
    }

    static bool reaches(PlayerBarTranscription &bar, const std::function<bool(const PlayerBarTranscription::State &)> &test,
                        int timeoutMs = 120'000)
    {
        return QTest::qWaitFor([&] { return test(bar.state()); }, timeoutMs);
    }

private slots:
    void initTestCase()
    {
        if (!speech_media::hasProgram(QStringLiteral("espeak-ng")))
            QSKIP("espeak-ng is missing (scripts/install-deps.sh installs it)");
        const QString wav = m_media.filePath(QStringLiteral("speech300.wav"));
        QVERIFY(speech_media::espeakSpeech(wav, 300));
        m_speech = aacOf(wav, m_media.filePath(QStringLiteral("speech300.m4a")));
        QVERIFY(!m_speech.isEmpty());
        QVERIFY(m_backend.start());
        setCurrentAppLocale(QStringLiteral("en"));
        m_world = std::make_unique<VoiceMemoWorld>(m_backend, QStringLiteral("bar-e2e@example.com"));
        QVERIFY(!m_world->userId.isEmpty());
        g_world = m_world.get();
    }

    void init()
    {
        m_world->startOver();
        m_scope = std::make_unique<ProviderScope>();
        m_scope->overrideWith(barTranscriptionSourceProvider, [](ProviderScope &) -> std::unique_ptr<BarTranscriptionSource> {
            return std::make_unique<TestBarTranscriptions>(standInTranscriptions);
        });
    }

    void cleanup()
    {
        m_scope.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase()
    {
        g_world = nullptr;
        m_world.reset();
    }

    void summaryRunsThroughTheRailToTheText()
    {
        // GIVEN a five-minute recording without text in summary mode
        const Note note = summaryMemo();
        QVERIFY(transcribe_row::offersModeSelector(300));
        QVERIFY(scriptSlowStart(30, 7000, 150));
        PlayerBarTranscription bar(*m_scope, note.id());
        const AppLocalizations &en = lookupAppLocalizations(QStringLiteral("en"));
        QCOMPARE(transcribe_row::transcribeButtonLabel(false, true, en), QStringLiteral("Transcribe & summarize"));

        // WHEN transcribe is pressed
        QCOMPARE(awaitTask(bar.transcribePressed(note)), PressOutcome::started);

        // THEN the rail stands on the transcript step with a job followed, the elapsed time moving
        QVERIFY(reaches(bar, [](const auto &s) { return s.step == Step::transcribing && s.jobId.has_value(); }));
        QCOMPARE(transcribe_row::currentStepIndex(bar.state().step), 1);
        bar.barChanged(true, false, QStringLiteral("processing"));
        QVERIFY(bar.tickerRunning());
        QVERIFY(!transcribe_row::elapsedLabel(bar.state().startedAt, bar.now()).isEmpty());

        // AND once a part is done the rail estimates what is left; read two minutes in, at this pace, minutes
        QVERIFY(reaches(bar, [](const auto &s) { return s.completedChunks.value_or(0) >= 1 && s.running(); }));
        const auto state = bar.state();
        const std::optional<double> progress = state.jobProgress();
        QVERIFY(progress && *progress < 0.5);
        QVERIFY(transcribe_row::railTrailing(state.step, progress, state.startedAt, bar.now(), en).has_value());
        const QDateTime twoMinutesIn = state.startedAt->addSecs(120);
        bar.setClock([twoMinutesIn] { return twoMinutesIn; });
        const std::optional<QString> remaining =
            transcribe_row::railTrailing(state.step, progress, state.startedAt, bar.now(), en);
        QVERIFY2(remaining && QRegularExpression(QStringLiteral("^~\\d+ min remaining$")).match(*remaining).hasMatch(),
                 qPrintable(remaining.value_or(QStringLiteral("<none>"))));
        QCOMPARE(transcribe_row::elapsedLabel(state.startedAt, bar.now()), QStringLiteral("2:00"));
        bar.setClock({});
        QCOMPARE(transcribe_row::railSteps(true, en).last(), QStringLiteral("Summary"));

        // AND the job ends with the recognised text in the note; the ticker stops once nothing runs
        QVERIFY(reaches(bar, [](const auto &s) { return s.step == Step::completed; }));
        QVERIFY(!m_world->replaced.isEmpty());
        QVERIFY(m_world->replaced.last().originalText().contains(QStringLiteral("window 1 words")));
        bar.barChanged(false, true, QStringLiteral("done"));
        QVERIFY(!bar.tickerRunning());
    }

    void cancelAsksTheServerAndReturnsToPre()
    {
        const Note note = summaryMemo();
        QVERIFY(scriptSlowStart(30, 20000, 2000));
        PlayerBarTranscription bar(*m_scope, note.id());
        QCOMPARE(awaitTask(bar.transcribePressed(note)), PressOutcome::started);
        QVERIFY(reaches(bar, [](const auto &s) { return s.step == Step::transcribing && s.jobId.has_value(); }));
        const QString jobId = *bar.state().jobId;

        // WHEN the user confirms the cancel prompt
        awaitTask(bar.cancel());

        // THEN the job row reads cancelled and the row offers the transcribe button again
        QCOMPARE(m_world->jobRow(jobId).value(QStringLiteral("status")).toString(), QStringLiteral("cancelled"));
        QCOMPARE(bar.state().step, Step::idle);
        const AppLocalizations &en = lookupAppLocalizations(QStringLiteral("en"));
        const auto error = transcribe_row::errorText(bar.state().step, bar.state().errorMessage, QStringLiteral("none"), en);
        QCOMPARE(transcribe_row::rowStateKey(transcribe_row::rowState(bar.running(), false, error.has_value())),
                 QStringLiteral("pre"));
    }

    void aSecondNoteWaitsItsTurn()
    {
        // GIVEN note A's run holding the one slot while it hands its recording over
        const Note a = summaryMemo();
        const Note b = summaryMemo();
        QVERIFY(scriptSlowStart(30, 20000, 2000));
        PlayerBarTranscription barA(*m_scope, a.id());
        PlayerBarTranscription barB(*m_scope, b.id());
        QCOMPARE(awaitTask(barA.transcribePressed(a)), PressOutcome::started);
        QVERIFY(QTest::qWaitFor([&] { return m_scope->read(activeVoiceMemoTranscribeNoteIdProvider).noteId().has_value(); }));

        // WHEN transcribe is pressed on note B THEN it is told to wait and nothing starts there
        QCOMPARE(awaitTask(barB.transcribePressed(b)), PressOutcome::anotherInProgress);
        QCOMPARE(barB.state().step, Step::idle);

        QVERIFY(reaches(barA, [](const auto &s) { return s.jobId.has_value(); }));
        awaitTask(barA.cancel());
    }

    void aJobRunningAtQuitIsTakenUpAgain()
    {
        // GIVEN a job running when the app quits (the bar and its notifier go)
        const Note note = summaryMemo();
        QVERIFY(scriptSlowStart(30, 8000, 1500));
        QString jobId;
        {
            PlayerBarTranscription bar(*m_scope, note.id());
            QCOMPARE(awaitTask(bar.transcribePressed(note)), PressOutcome::started);
            QVERIFY(reaches(bar, [](const auto &s) { return s.jobId.has_value(); }));
            jobId = *bar.state().jobId;
        }
        m_scope.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        init();

        // WHEN the bar is shown again after the start
        PlayerBarTranscription bar(*m_scope, note.id());
        QCOMPARE(bar.state().step, Step::idle);
        bar.afterFirstFrame();

        // THEN it follows the same job on the rail
        QVERIFY(reaches(bar, [](const auto &s) { return s.running(); }, 30'000));
        QCOMPARE(bar.state().jobId, std::optional<QString>(jobId));
        QCOMPARE(transcribe_row::currentStepIndex(bar.state().step) >= 1, true);
        awaitTask(bar.cancel());
        QCOMPARE(m_world->jobRow(jobId).value(QStringLiteral("status")).toString(), QStringLiteral("cancelled"));
    }
};

QTEST_GUILESS_MAIN(TestPlayerBarTranscribeEndToEnd)
#include "tst_player_bar_transcribe_e2e.moc"
