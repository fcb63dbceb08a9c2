// Asking by voice end to end: the app's recorder fed in real time from espeak-ng's voice, the clip heard by the
// stand-in backend's recogniser, and what comes back for the composer.
#include "audio/file_audio_capture.h"
#include "await_task.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/transcription_api.h"
#include "core/services/app_config.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "features/chat/chat_views.h"
#include "features/chat/chat_voice_recorder_state.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"
#include "test_speech.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

const QString kSpokenQuestion = QStringLiteral("what did I decide about the budget");

// The stand-in's transcription, counting what is asked and what has come back.
struct CountedTranscription
{
    TranscriptionApi *api = nullptr;
    int requests = 0;
    int answered = 0;

    ChatVoiceRecorderState::Transcriber transcriber()
    {
        return [this](QByteArray bytes, double seconds, QString key) -> QCoro::Task<QString> {
            ++requests;
            TranscribeOptions options;
            options.idempotencyKey = key;
            options.source = QStringLiteral("chat_voice");
            const QString language = QStringLiteral("auto");
            const QString mimeType = QStringLiteral("audio/mp4");
            QCoro::Task<QString> asking = api->transcribe(bytes, language, mimeType, seconds, options);
            const QString transcript = co_await std::move(asking);
            ++answered;
            co_return transcript;
        };
    }
};

// How many words of the question the recogniser heard: its English model does not hear every word of a
// synthetic voice, so the check asks for most of them rather than all.
int wordsHeard(const QString &heard)
{
    const QStringList said = heard.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int count = 0;
    for (const QString &word : kSpokenQuestion.toLower().split(QLatin1Char(' ')))
        count += said.contains(word) ? 1 : 0;
    return count;
}

} // namespace

class TestChatVoiceCapture : public QObject
{
    Q_OBJECT

    test::BackendFixture m_backend;
    QTemporaryDir m_media;
    QString m_speech;
    std::shared_ptr<const FfmpegRunner> m_runner = std::make_shared<const FfmpegRunner>();
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<ApiClient> m_apiClient;
    std::unique_ptr<TranscriptionApi> m_api;

    QTemporaryDir m_clips;
    CountedTranscription m_transcription;
    std::unique_ptr<CaptureRecorder> m_recorder;
    std::unique_ptr<ChatVoiceRecorderState> m_state;
    std::unique_ptr<QSignalSpy> m_closed;

    // The recorder hears the question said again and again, or nothing at all (an input that stays silent).
    void start(int maxSeconds, bool silent = false)
    {
        const QString source = m_speech;
        m_recorder = std::make_unique<CaptureRecorder>(m_runner, [runner = m_runner, source, silent] {
            auto input = std::make_unique<FileAudioCapture>(*runner, source, FileAudioCapture::Pacing::RealTime);
            if (silent)
                input->setStalled(true);
            return input;
        });
        m_state->startWith(nullptr, m_recorder.get(), m_transcription.transcriber(), m_clips.path(), maxSeconds);
        QTRY_VERIFY(!m_state->clipPath().isEmpty() || !m_closed->isEmpty());
        QVERIFY2(m_closed->isEmpty(), "the recording did not start");
    }
    void waitForSeconds(int seconds)
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_state->seconds() >= seconds, (seconds + 3) * 1000);
    }
    QVariant outcome() const { return m_closed->isEmpty() ? QVariant(QStringLiteral("open")) : m_closed->first().first(); }
    int clipsLeft() const
    {
        return int(QDir(m_clips.path()).entryList({QStringLiteral("chat_voice_*")}, QDir::Files).size());
    }

private slots:
    void initTestCase()
    {
        const QString missing = test::missingSpeechTools();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        test::SpeechShape shape;
        shape.words = kSpokenQuestion;
        shape.breathSeconds = 1;
        m_speech = test::makeSpeech(m_media, 45, shape);
        QVERIFY2(!m_speech.isEmpty(), "cannot make the spoken question");
        QVERIFY(m_backend.start());
        QString userId;
        m_client = test::signedInClient(m_backend, QStringLiteral("voice@example.com"), userId);
        QVERIFY(!userId.isEmpty());
        ApiClientOptions options;
        options.deviceId = []() -> QCoro::Task<QString> { co_return QStringLiteral("device-chat-voice"); };
        m_apiClient = std::make_unique<ApiClient>(*m_client, options);
        m_api = std::make_unique<TranscriptionApi>(*m_apiClient);
    }

    void init()
    {
        m_transcription = CountedTranscription{m_api.get()};
        m_state = std::make_unique<ChatVoiceRecorderState>();
        m_closed = std::make_unique<QSignalSpy>(m_state.get(), &ChatVoiceRecorderState::closed);
    }

    void cleanup()
    {
        m_closed.reset();
        m_state.reset();
        m_recorder.reset();
        // THEN no way of closing leaves a clip in the folder
        QCOMPARE(clipsLeft(), 0);
    }

    void cleanupTestCase()
    {
        m_api.reset();
        m_apiClient.reset();
        m_client.reset();
    }

    // GIVEN the question being said WHEN "Done" is tapped after 3 s THEN what the recogniser heard comes back
    // and the composer puts it after what was typed, one space between.
    void doneAfterThreeSecondsGivesTheSpokenQuestion()
    {
        start(30);
        waitForSeconds(3);
        m_state->finish();
        QTRY_COMPARE_WITH_TIMEOUT(m_closed->size(), 1, 60000);
        QCOMPARE(m_transcription.requests, 1);
        const QString heard = outcome().toMap().value(QStringLiteral("text")).toString().trimmed();
        // Three seconds of a synthetic voice are too little for the recogniser to hear the words reliably; that
        // the words come through is checked on the longer clip below.
        QVERIFY2(!heard.isEmpty(), "the recogniser heard nothing");
        QCOMPARE(ChatViews().appendSpoken(QStringLiteral("Quick one:  "), heard), QStringLiteral("Quick one: ") + heard);
    }

    // GIVEN the default limit WHEN nobody taps "Done" THEN the clip ends by itself at 0:00 and is transcribed,
    // the question's words among what was heard.
    void theDefaultLimitEndsTheClipByItself()
    {
        start(chatVoiceLimitSeconds(AppConfig::defaults().chatVoiceMaxSeconds));
        QCOMPARE(m_state->remaining(), QStringLiteral("0:30"));
        QTRY_VERIFY_WITH_TIMEOUT(m_state->transcribing(), 40000);
        QCOMPARE(m_state->remaining(), QStringLiteral("0:00"));
        QTRY_COMPARE_WITH_TIMEOUT(m_closed->size(), 1, 120000);
        QCOMPARE(m_transcription.requests, 1);
        const QString heard = outcome().toMap().value(QStringLiteral("text")).toString();
        QVERIFY2(wordsHeard(heard) >= 4, qPrintable(heard));
    }

    void nothingIsAskedForAShortOrSilentClip_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("seconds");
        QTest::newRow("done within the first second") << false << 0;
        QTest::newRow("a microphone that hears nothing") << true << 2;
    }
    void nothingIsAskedForAShortOrSilentClip()
    {
        QFETCH(bool, silent);
        QFETCH(int, seconds);
        start(30, silent);
        waitForSeconds(seconds);
        m_state->finish();
        QTRY_COMPARE_WITH_TIMEOUT(m_closed->size(), 1, 20000);
        QVERIFY(outcome().isNull());
        QCOMPARE(m_transcription.requests, 0);
    }

    // GIVEN a clip being transcribed WHEN "Cancel" is tapped THEN the sheet closes at once with nothing, and the
    // text that comes later goes nowhere.
    void cancelWhileTranscribingDropsTheLateText()
    {
        start(30);
        waitForSeconds(2);
        m_state->finish();
        QTRY_COMPARE_WITH_TIMEOUT(m_transcription.requests, 1, 20000);
        m_state->cancelTranscribing();
        QCOMPARE(m_closed->size(), 1);
        QVERIFY(outcome().isNull());
        QTRY_COMPARE_WITH_TIMEOUT(m_transcription.answered, 1, 60000);
        QTest::qWait(50);
        QCOMPARE(m_closed->size(), 1);
    }
};

QTEST_MAIN(TestChatVoiceCapture)
#include "tst_chat_voice_capture.moc"
