#include "transcription_harness.h"

#include "core/l10n/current_app_locale.h"
#include "domain/audio/chunks/chunk_record.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

const QString kFirst = QStringLiteral("the first part of the take");
const QString kSecond = QStringLiteral("the second part of the take");

} // namespace

// A take left on disk by an app that died, against the stand-in backend: offered once at start-up, then saved
// with gaps or completed by retrying its failed parts, with the recogniser scripted where the words do not
// matter and real where they do.
class TestTakeRecovery : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;
    // Three parts of a take: the librivox recordings as AAC.
    QList<QByteArray> m_parts;
    QTemporaryDir m_media;
    std::unique_ptr<TranscriptionHarness> m_harness;

    // Leaves a take on disk as an app that died would: the parts with their states. Gives the session id.
    QString leaveTake(const QList<ChunkStatus> &statuses)
    {
        auto manager = std::make_unique<ChunkManager>(m_harness->chunkEnvironment());
        awaitTask(manager->startSession());
        for (int index = 0; index < statuses.size(); ++index) {
            awaitTask(manager->commitChunk(m_parts.at(index % m_parts.size())));
            switch (statuses.at(index)) {
            case ChunkStatus::completed:
                manager->onChunkTranscribed(index, index == 0 ? kFirst : kSecond);
                break;
            case ChunkStatus::failed:
                manager->onChunkTranscriptionFailed(index, QStringLiteral("FunctionException(status: 503)"));
                break;
            default:
                break;
            }
        }
        awaitTask(manager->waitForDiskWrites());
        return manager->sessionId();
    }

    QString sessionFolder(const QString &sessionId) const
    {
        return QDir(m_harness->folder.filePath(QStringLiteral("tmp"))).filePath(QStringLiteral("chunks_") + sessionId);
    }

    std::unique_ptr<TranscriptionNotifier> offered()
    {
        auto notifier = m_harness->makeNotifier();
        awaitTask(notifier->recoverOrphanChunkSession());
        return notifier;
    }

    QStringList eventNames() const
    {
        QStringList names;
        for (const FakeAnalyticsClient::Call &call : m_harness->analytics.calls)
            names << call.name;
        return names;
    }

private slots:
    void initTestCase()
    {
        const QList<speech_media::Recording> recordings = speech_media::librivoxRecordings();
        if (recordings.size() < 3)
            QSKIP("pocketsphinx-testdata's librivox recordings are missing (install pocketsphinx-testdata)");
        for (int i = 0; i < 3; ++i) {
            m_parts << aacBytes(recordings.at(i).path, m_media.filePath(QStringLiteral("part%1.m4a").arg(i)));
            QVERIFY(!m_parts.last().isEmpty());
        }
        QVERIFY(m_backend.start());
        setCurrentAppLocale(QStringLiteral("en"));
        m_harness = std::make_unique<TranscriptionHarness>(m_backend, QStringLiteral("take@example.com"));
        QVERIFY(!m_harness->userId.isEmpty());
    }

    void init()
    {
        m_harness->startOver();
    }

    void cleanup()
    {
        QVERIFY(m_backend.clearFaults());
        QVERIFY(m_backend.requestJson("DELETE", QStringLiteral("/__hooks/recogniser"), QJsonValue()).status == 204);
    }

    void cleanupTestCase()
    {
        m_harness.reset();
    }

    // GIVEN a take with two transcribed parts and one failed WHEN the app starts THEN it is offered with its
    // progress; and a restart does not offer it again.
    void aTakeIsOfferedOnceAcrossRestarts()
    {
        const QString sessionId = leaveTake({ChunkStatus::completed, ChunkStatus::completed, ChunkStatus::failed});

        auto first = offered();
        const TranscriptionState state = first->state();
        QCOMPARE(state.step, TranscriptionStep::error);
        QVERIFY(state.partialRecoverable);
        QCOMPARE(state.errorMessage.value_or(QString()),
                 QStringLiteral("Some parts of your recording could not be transcribed. You can skip them and save the "
                                "rest, or retry just those segments."));
        QCOMPARE(state.completedChunks, std::optional<int>(2));
        QCOMPARE(state.totalChunks, std::optional<int>(3));
        QCOMPARE(m_harness->preferences->getString(TranscriptionNotifier::kOfferedSessionKey), std::optional<QString>(sessionId));

        first.reset();
        auto afterRestart = offered();
        QCOMPARE(afterRestart->state(), TranscriptionState{});
        QVERIFY(!afterRestart->heldSession());
        QVERIFY(QFileInfo::exists(sessionFolder(sessionId)));
    }

    // "Retry failed" sends the third part to the real recogniser and saves one note with the three parts in order.
    void retryingTheFailedPartSavesTheWholeTake()
    {
        const QString sessionId = leaveTake({ChunkStatus::completed, ChunkStatus::completed, ChunkStatus::failed});
        auto notifier = offered();
        QSignalSpy changes(notifier.get(), &TranscriptionNotifier::stateChanged);
        QStringList statusLines;
        connect(notifier.get(), &TranscriptionNotifier::stateChanged, this,
                [&] { statusLines << notifier->state().statusMessage; });

        awaitTask(notifier->retryFailedChunks());

        const TranscriptionState state = notifier->state();
        QCOMPARE(state.step, TranscriptionStep::completed);
        QCOMPARE(state.statusMessage, QStringLiteral("Done!"));
        QVERIFY(state.noteId);
        QVERIFY(statusLines.contains(QStringLiteral("Retrying 1 failed segment...")));
        QVERIFY(statusLines.contains(QStringLiteral("Retrying segment 1 of 1...")));
        const QJsonObject row = m_harness->noteRow(*state.noteId);
        const QStringList parts = row.value(QStringLiteral("original_text")).toString().split(QStringLiteral("\n\n"));
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0), kFirst);
        QCOMPARE(parts.at(1), kSecond);
        QVERIFY2(!parts.at(2).trimmed().isEmpty(), "the recogniser heard the third part");
        QCOMPARE(row.value(QStringLiteral("language")).toString(), QStringLiteral("NONE"));
        QCOMPARE(row.value(QStringLiteral("transcription_mode")).toString(), QStringLiteral("simple"));
        QCOMPARE(m_harness->http->keys(), QStringList{QStringLiteral("chunk:%1:2").arg(sessionId)});
        QCOMPARE(m_harness->http->transcribeBodies.first().value(QStringLiteral("inputLanguage")).toString(), QStringLiteral("NONE"));
        QCOMPARE(eventNames(), (QStringList{QStringLiteral("note_created"), QStringLiteral("transcription_completed")}));
        QVERIFY(!QFileInfo::exists(sessionFolder(sessionId)));
        QVERIFY(!m_harness->wakeLock->isHeld());
        // The cleaned copy of the part was not left behind either (the folder is gone with it).
        QVERIFY(!notifier->heldSession());
        QVERIFY(state.totalChunks == std::nullopt);
    }

    // "Save with gaps" saves the transcribed parts and marks the failed one as skipped audio.
    void savingWithGapsMarksTheSkippedPart()
    {
        const QString sessionId = leaveTake({ChunkStatus::completed, ChunkStatus::completed, ChunkStatus::failed});
        auto notifier = offered();
        QStringList statusLines;
        connect(notifier.get(), &TranscriptionNotifier::stateChanged, this,
                [&] { statusLines << notifier->state().statusMessage; });

        awaitTask(notifier->finalizePartial());

        QCOMPARE(notifier->state().step, TranscriptionStep::completed);
        QVERIFY(statusLines.contains(QStringLiteral("Saving with 1 skipped segment...")));
        const QJsonObject row = m_harness->noteRow(*notifier->state().noteId);
        QCOMPARE(row.value(QStringLiteral("original_text")).toString(),
                 kFirst + QStringLiteral("\n\n") + kSecond + QStringLiteral("\n\n[skipped ~1 min of audio]"));
        QVERIFY(m_harness->http->transcribeBodies.isEmpty());
        QVERIFY(!QFileInfo::exists(sessionFolder(sessionId)));
        QVERIFY(!m_harness->wakeLock->isHeld());
    }

    void retryOutcomes_data()
    {
        QTest::addColumn<QJsonArray>("windows");
        QTest::addColumn<QJsonObject>("fault");
        // A part whose file is taken away before the retry, and how: "missing" or "link".
        QTest::addColumn<int>("brokenPart");
        QTest::addColumn<QString>("brokenHow");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<QStringList>("keys");

        const QJsonObject heard{{"text", "heard again"}};
        const QJsonObject fails{{"failure", "decoder stopped"}};
        const QString didNotHelp = QStringLiteral("Retry didn't help. You can skip those segments and save the rest.");
        QTest::newRow("none recovered") << QJsonArray{fails, fails, fails} << QJsonObject() << -1 << QString() << false
                                        << didNotHelp << QString() << QStringList{"1", "2", "3"};
        QTest::newRow("2 of 3 recovered")
            << QJsonArray{heard, fails, heard} << QJsonObject() << -1 << QString() << false
            << QStringLiteral("2 of 3 recovered. You can retry the rest or skip them.") << QString() << QStringList{"1", "2", "3"};
        QTest::newRow("file missing") << QJsonArray{heard, heard} << QJsonObject() << 2 << QStringLiteral("missing") << true
                                      << QString()
                                      << kFirst + "\n\nheard again\n\n[skipped ~1 min of audio]\n\nheard again"
                                      << QStringList{"1", "3"};
        QTest::newRow("file is a link out of the take")
            << QJsonArray{heard, heard} << QJsonObject() << 3 << QStringLiteral("link") << true << QString()
            << kFirst + "\n\nheard again\n\nheard again\n\n[skipped ~1 min of audio]" << QStringList{"1", "2"};
        QTest::newRow("transient failure then success")
            << QJsonArray{heard, heard, heard} << QJsonObject{{"function", "transcribe"}, {"drop", "before"}, {"count", 1}}
            << -1 << QString() << true << QString()
            << kFirst + "\n\nheard again\n\nheard again\n\nheard again" << QStringList{"1", "1", "2", "3"};
    }
    // GIVEN a take with one transcribed part and three failed WHEN "Retry failed" runs against the scripted
    // recogniser THEN the outcome follows what each part's request did, and every attempt at a part carries
    // that part's key.
    void retryOutcomes()
    {
        QFETCH(QJsonArray, windows);
        QFETCH(QJsonObject, fault);
        QFETCH(int, brokenPart);
        QFETCH(QString, brokenHow);
        QFETCH(bool, saved);
        QFETCH(QString, message);
        QFETCH(QString, transcript);
        QFETCH(QStringList, keys);

        const QString sessionId
            = leaveTake({ChunkStatus::completed, ChunkStatus::failed, ChunkStatus::failed, ChunkStatus::failed});
        auto notifier = offered();
        QVERIFY(notifier->heldSession());
        if (brokenPart >= 0) {
            const QString part = QDir(sessionFolder(sessionId)).filePath(chunkFileName(brokenPart));
            QVERIFY(QFile::remove(part));
            if (brokenHow == QLatin1String("link")) {
                const QString outside = m_media.filePath(QStringLiteral("part0.m4a"));
                QVERIFY(QFile::link(outside, part));
            }
        }
        QVERIFY(m_harness->scriptRecogniser(windows));
        if (!fault.isEmpty())
            QVERIFY(m_backend.injectFault(fault));

        awaitTask(notifier->retryFailedChunks());

        const TranscriptionState state = notifier->state();
        QStringList expectedKeys;
        for (const QString &index : keys)
            expectedKeys << QStringLiteral("chunk:%1:%2").arg(sessionId, index);
        QCOMPARE(m_harness->http->keys(), expectedKeys);
        QVERIFY(!m_harness->wakeLock->isHeld());
        if (!saved) {
            QCOMPARE(state.step, TranscriptionStep::error);
            QCOMPARE(state.errorMessage.value_or(QString()), message);
            QVERIFY(state.partialRecoverable);
            QVERIFY(m_harness->rowsOf(QStringLiteral("notes")).isEmpty());
            QVERIFY(QFileInfo::exists(sessionFolder(sessionId)));
            return;
        }
        QCOMPARE(state.step, TranscriptionStep::completed);
        QCOMPARE(m_harness->noteRow(*state.noteId).value(QStringLiteral("original_text")).toString(), transcript);
    }

    // GIVEN a take whose parts were never transcribed (the recorder does not transcribe while it records) WHEN
    // the app starts THEN the take goes to the recorder's hook; while the hook takes nothing the take stays on
    // disk and is looked at again at the next start, and once taken it is not offered again.
    void anUntranscribedTakeGoesToTheRecorder()
    {
        const QString sessionId = leaveTake({ChunkStatus::pending, ChunkStatus::pending});

        auto notifier = offered();
        QCOMPARE(notifier->state(), TranscriptionState{});
        QCOMPARE(m_harness->hook.offered, QStringList{sessionId});
        QVERIFY(!m_harness->preferences->contains(TranscriptionNotifier::kOfferedSessionKey));
        QVERIFY(QFileInfo::exists(sessionFolder(sessionId)));

        m_harness->hook.takes = true;
        notifier = offered();
        QCOMPARE(m_harness->hook.offered, (QStringList{sessionId, sessionId}));
        QCOMPARE(m_harness->preferences->getString(TranscriptionNotifier::kOfferedSessionKey), std::optional<QString>(sessionId));

        notifier = offered();
        QCOMPARE(m_harness->hook.offered.size(), 2);
        QCOMPARE(notifier->state(), TranscriptionState{});
    }
};

QTEST_GUILESS_MAIN(TestTakeRecovery)
#include "tst_take_recovery.moc"
