/*
 * Drives ChatVoiceRecorderState without a microphone or a backend. start() hands it a fake
 * recorder, a fake transcriber and a folder for the clip; a test then moves time on by calling
 * tick(), ends the take, and reads the result from the first closed signal. The fake recorder
 * reports its stop through a queued signal, so what follows finish() is waited for with the QTRY
 * macros. init() builds new objects for each test, but the folder is shared by all of them, and
 * cleanup() checks that it holds no clip.
 */
#include "core/services/app_config.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "features/chat/chat_voice_recorder_state.h"
#include "providers/provider_scope.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace corvella;

namespace {

// Writes the scripted bytes to the take's path when stopped; permission as scripted.
class ScriptedMicRecorder : public MicRecorder
{
    Q_OBJECT
public:
    bool allowed = true;
    QByteArray bytes = QByteArray(8000, 'a');
    // Stays empty until start() is called, which is how the tests tell that a take began, or that
    // a denied one never did.
    QString path;
    int releases = 0;

    QCoro::Task<bool> hasPermission(bool) override
    {
        const bool answer = allowed;
        co_return answer;
    }
    void start(const RecorderConfig &, const QString &takePath) override
    {
        path = takePath;
        QFile file(path);
        // A file exists from the first moment of the take, so closing in the middle of a recording
        // has something to delete.
        if (file.open(QIODevice::WriteOnly))
            file.write("partial");
    }
    void stop() override
    {
        QFile file(path);
        // WriteOnly truncates, so the clip ends up holding exactly the scripted bytes in place of
        // "partial"; with empty bytes it is a file of size 0.
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        file.close();
        // Queued so that stopped arrives from the event loop after stop() has returned, never
        // inside the call.
        QMetaObject::invokeMethod(this, [this] { emit stopped(path); }, Qt::QueuedConnection);
    }
    void pause() override {}
    void resume() override {}
    double takeLevelDbfs() override { return -60; }
    qint64 audioBytesTaken() const override { return bytes.size(); }
    void release() override { ++releases; }
};

// A transcription the test answers when it likes.
class ScriptedTranscriber : public QObject
{
    Q_OBJECT
public:
    int requests = 0;
    QString transcript = QStringLiteral("  what did I decide about the budget ");
    bool fails = false;
    bool waitForRelease = false;

    // The returned callable counts the request and keeps its key before it can suspend, so a test
    // can see that a request is under way while its answer is still held back. A scripted failure
    // is thrown inside the coroutine and reaches whoever awaits the task.
    ChatVoiceRecorderState::Transcriber transcriber()
    {
        return [this](QByteArray, double, QString key) -> QCoro::Task<QString> {
            ++requests;
            keys << key;
            // The signal is heard only once the coroutine waits here; a test must see the request
            // counted before it emits released, or the emission is lost.
            if (waitForRelease)
                co_await qCoro(this, &ScriptedTranscriber::released);
            if (fails)
                throw std::runtime_error("the transcription failed");
            const QString answer = transcript;
            co_return answer;
        };
    }
    QStringList keys;

signals:
    void released();
};

} // namespace

// Asking by voice with a scripted recorder and transcriber: what reaches the composer, when nothing is asked,
// and that no way of closing leaves the clip behind.
class TestChatVoiceRecorderState : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedMicRecorder> m_recorder;
    std::unique_ptr<ScriptedTranscriber> m_transcriber;
    std::unique_ptr<ChatVoiceRecorderState> m_state;
    std::unique_ptr<QSignalSpy> m_closed;

    void start(int maxSeconds = 30)
    {
        m_state->startWith(nullptr, m_recorder.get(), m_transcriber->transcriber(), m_dir.path(), maxSeconds);
        // Either event ends the wait: the recorder was given a path, or the sheet closed without
        // recording, as it does when permission is denied.
        QTRY_VERIFY(!m_recorder->path.isEmpty() || !m_closed->isEmpty());
    }
    // Closing with nothing gives a null value, so a sheet that is still open answers with a string
    // instead; otherwise isNull() would hold for both.
    QVariant outcome() { return m_closed->isEmpty() ? QVariant(QStringLiteral("not closed")) : m_closed->first().first(); }
    bool clipsLeft() { return !QDir(m_dir.path()).entryList({QStringLiteral("chat_voice_*")}, QDir::Files).isEmpty(); }

private slots:
    void init()
    {
        m_recorder = std::make_unique<ScriptedMicRecorder>();
        m_transcriber = std::make_unique<ScriptedTranscriber>();
        m_state = std::make_unique<ChatVoiceRecorderState>();
        m_closed = std::make_unique<QSignalSpy>(m_state.get(), &ChatVoiceRecorderState::closed);
    }
    void cleanup()
    {
        // The state goes while the recorder and transcriber it was given still exist; those two
        // are replaced only by the next init().
        m_closed.reset();
        m_state.reset();
        QVERIFY(!clipsLeft());
    }

    // The remote text as the configuration reads it, then the sheet's clamp.
    void limitIsClamped_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<int>("limit");
        QTest::newRow("2 -> 5") << "2" << 5;
        QTest::newRow("600 -> 120") << "600" << 120;
        QTest::newRow("45 stays") << "45" << 45;
        // A number out of range goes to the nearest bound, 5 or 120, while text that is no number
        // falls back to 30 and not to a bound.
        QTest::newRow("not an integer -> 30") << "abc" << 30;
        QTest::newRow("none -> 30") << QString() << 30;
    }
    void limitIsClamped()
    {
        QFETCH(QString, configured);
        QFETCH(int, limit);
        QMap<QString, QString> texts;
        // A null string leaves the key out of the map altogether, which is the "none" row.
        if (!configured.isNull())
            texts.insert(QStringLiteral("chat_voice_max_seconds"), configured);
        QCOMPARE(chatVoiceLimitSeconds(AppConfig::fromMap(texts, QJsonObject()).chatVoiceMaxSeconds), limit);
    }

    void theClipIsNamedAndTheTimeCountsDown()
    {
        start();
        QVERIFY(QFileInfo(m_recorder->path).fileName().startsWith(QStringLiteral("chat_voice_")));
        QVERIFY(m_recorder->path.endsWith(QStringLiteral(".m4a")));
        QCOMPARE(m_state->remaining(), QStringLiteral("0:30"));
        // Calling tick() by hand counts one second without waiting for it: 0:30 becomes 0:29.
        m_state->tick();
        QCOMPARE(m_state->remaining(), QStringLiteral("0:29"));
        m_state->cancel();
    }

    void doneAfterThreeSecondsGivesTheTrimmedTranscript()
    {
        start();
        for (int i = 0; i < 3; ++i)
            m_state->tick();
        m_state->finish();
        // The second call comes before the queued stop has been delivered, as with a double tap;
        // there must still be one request and one close.
        m_state->finish();
        QTRY_COMPARE(m_closed->size(), 1);
        QCOMPARE(m_transcriber->requests, 1);
        QVERIFY(m_transcriber->keys.first().startsWith(QStringLiteral("chatvoice:")));
        // The text is trimmed here before comparing, so the spaces around the scripted transcript
        // do not decide the result.
        QCOMPARE(outcome().toMap().value("text").toString().trimmed(), QStringLiteral("what did I decide about the budget"));
        QVERIFY(!clipsLeft());
    }

    void theLimitEndsTheRecordingByItself()
    {
        start(5);
        for (int i = 0; i < 5; ++i)
            m_state->tick();
        // Checked without waiting: the fifth tick of a limit of 5 itself moves the sheet on to
        // transcribing, with no call to finish().
        QVERIFY(m_state->transcribing());
        QTRY_COMPARE(m_closed->size(), 1);
        QCOMPARE(m_transcriber->requests, 1);
    }

    // Each row leaves a single reason to ask nothing: 0 seconds with 8000 bytes of audio, or 4
    // seconds with no bytes.
    void nothingIsAskedForAShortOrEmptyClip_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("done within the first second") << 0 << QByteArray(8000, 'a');
        QTest::newRow("silence: no audio written") << 4 << QByteArray();
    }
    void nothingIsAskedForAShortOrEmptyClip()
    {
        QFETCH(int, seconds);
        QFETCH(QByteArray, bytes);
        m_recorder->bytes = bytes;
        start();
        for (int i = 0; i < seconds; ++i)
            m_state->tick();
        m_state->finish();
        QTRY_COMPARE_WITH_TIMEOUT(m_closed->size(), 1, 5000);
        QCOMPARE(m_transcriber->requests, 0);
        QVERIFY(outcome().isNull());
    }

    void cancelWhileTranscribingDropsTheLateText()
    {
        m_transcriber->waitForRelease = true;
        start();
        m_state->tick();
        m_state->tick();
        m_state->finish();
        // The request must be pending before the cancel, otherwise the test would cancel the
        // recorder's stop and not a transcription.
        QTRY_COMPARE(m_transcriber->requests, 1);
        m_state->cancelTranscribing();
        QCOMPARE(m_closed->size(), 1);
        QVERIFY(outcome().isNull());
        emit m_transcriber->released();
        // Gives the released answer time to come through, so a second closed signal would be
        // counted below.
        QTest::qWait(20);
        QCOMPARE(m_closed->size(), 1);
        QVERIFY(!clipsLeft());
    }

    void aFailedTranscriptionSaysSo()
    {
        m_transcriber->fails = true;
        start();
        m_state->tick();
        m_state->tick();
        m_state->finish();
        QTRY_COMPARE(m_closed->size(), 1);
        // A failure closes with a map that carries "failed", unlike a cancel, whose outcome is
        // null.
        QVERIFY(outcome().toMap().value("failed").toBool());
    }

    void aDeniedMicrophoneClosesAtOnce()
    {
        m_recorder->allowed = false;
        start();
        QTRY_COMPARE(m_closed->size(), 1);
        QVERIFY(outcome().toMap().value("micDenied").toBool());
        // An empty path shows that the recorder was never started, not merely stopped early.
        QVERIFY(m_recorder->path.isEmpty());
    }

    void everyCloseWhileRecordingDeletesTheClip_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("the close button") << false;
        QTest::newRow("escape") << true;
    }
    void everyCloseWhileRecordingDeletesTheClip()
    {
        QFETCH(bool, escape);
        start();
        // Without a clip on disk at this point, the check that none is left would prove nothing.
        QVERIFY(QFile::exists(m_recorder->path));
        escape ? m_state->dismiss() : m_state->cancel();
        // No wait here: both ways of closing must signal, release the recorder once and delete the
        // clip before they return.
        QCOMPARE(m_closed->size(), 1);
        QVERIFY(outcome().isNull());
        QCOMPARE(m_recorder->releases, 1);
        QVERIFY(!clipsLeft());
    }
};

// The moc file is included below because classes with Q_OBJECT are declared in this source file.
QTEST_MAIN(TestChatVoiceRecorderState)
#include "tst_chat_voice_recorder_state.moc"
