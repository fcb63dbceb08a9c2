// The diagnostics against the stand-in backend: a preview of 20 s of speech made with the playground's
// chain, then the note transcribed again from it through the note's own transcription.
#include "../../../domain/transcription/voice_memo/voice_memo_world.h"

#include "core/l10n/current_app_locale.h"
#include "features/audio/diagnostics/audio_diagnostics_state.h"
#include "domain/audio/waveform/waveform_cache.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;
using Step = voice_memo_transcribe::VoiceMemoTranscribeStep;

class TestAudioDiagnosticsEndToEnd : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    QTemporaryDir m_media;
    QByteArray m_speech;
    std::unique_ptr<VoiceMemoWorld> m_world;

private slots:
    void initTestCase()
    {
        if (!speech_media::hasProgram(QStringLiteral("espeak-ng")))
            QSKIP("espeak-ng is missing (scripts/install-deps.sh installs it)");
        const QString wav = m_media.filePath(QStringLiteral("speech20.wav"));
        QVERIFY(speech_media::espeakSpeech(wav, 20));
        m_speech = aacOf(wav, m_media.filePath(QStringLiteral("speech20.m4a")));
        QVERIFY(!m_speech.isEmpty());
        QVERIFY(m_backend.start());
        setCurrentAppLocale(QStringLiteral("en"));
        m_world = std::make_unique<VoiceMemoWorld>(m_backend, QStringLiteral("diagnostics@example.com"));
        QVERIFY(!m_world->userId.isEmpty());
    }

    void init() { m_world->startOver(); }

    void cleanupTestCase() { m_world.reset(); }

    void aPreviewIsMadeAndTheNoteTranscribedFromIt()
    {
        // GIVEN a voice memo without text, its recording on this device, in the note's language and style
        const Note note = m_world->voiceMemoNote();
        awaitTask(m_world->client->from(QStringLiteral("notes"))
                      .update({{QStringLiteral("language"), QStringLiteral("ORIGINAL")}})
                      .eq(QStringLiteral("id"), note.id())
                      .execute());
        const LocalAudioEntry entry = m_world->saveLocal(note.id(), m_speech, 20);
        QVERIFY(m_world->scriptRecogniser(1, 0));
        auto notifier = m_world->makeNotifier(note.id());
        VoiceMemoTranscribeNotifier *transcriber = notifier.get();

        AudioDiagnosticsServices services;
        services.enhance = m_world->base.enhance.get();
        services.extractPeaks = [this](QString path) -> QCoro::Task<std::optional<WaveformPeaks>> {
            auto extracting = extractPeaks(m_world->base.ffmpeg, path, m_world->folder.path());
            co_return co_await std::move(extracting);
        };
        services.selectColumns = [this](QString id, QString columns) -> QCoro::Task<std::optional<QJsonObject>> {
            auto selecting = m_world->notes->selectColumns(id, columns);
            co_return co_await std::move(selecting);
        };
        services.transcribeWithFile = [transcriber](QString path, QString language, std::optional<QString> styleId,
                                                    std::optional<QString> styleName) -> QCoro::Task<> {
            auto transcribing = transcriber->transcribeNowWithFile(path, language, styleId, styleName);
            co_await std::move(transcribing);
        };
        auto state = std::make_unique<AudioDiagnosticsState>(note.id(), std::move(services));

        // WHEN a preview is generated with the playground's starting chain
        awaitTask(state->generateAndWait(entry.filePath));

        // THEN it is an MP3 beside the original with its meta line and peaks, in the note's language
        QCOMPARE(state->generateError(), QString());
        QVERIFY(state->enhancedPath().endsWith(QStringLiteral(".enh.mp3")));
        QVERIFY2(state->enhancedMeta().contains(QStringLiteral(" · 0:2")), qPrintable(state->enhancedMeta()));
        QVERIFY2(state->enhancedMeta().endsWith(QStringLiteral("kHz")), qPrintable(state->enhancedMeta()));
        QVERIFY(!state->enhancedPeaks().isEmpty());
        QCOMPARE(state->language(), std::optional<QString>(QStringLiteral("ORIGINAL")));

        // WHEN the note is transcribed again from the preview, and the section goes while it runs
        const QString preview = state->enhancedPath();
        state->transcribeFromPreview();
        QVERIFY(state->transcribing());
        state.reset();
        QVERIFY(QFile::exists(preview));

        // THEN the note's text comes from the stand-in, and the preview goes only once the run has ended
        QVERIFY(QTest::qWaitFor([&] { return transcriber->state().step == Step::completed; }, 120'000));
        QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(preview); }, 10'000));
        const QString text = m_world->noteRow(note.id()).value(QStringLiteral("original_text")).toString();
        QVERIFY2(text.contains(QStringLiteral("window 1 words")), qPrintable(text));
        QCOMPARE(m_world->http->transcribeBodies.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAudioDiagnosticsEndToEnd)
#include "tst_audio_diagnostics_e2e.moc"
