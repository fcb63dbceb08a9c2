// The peaks cache over real decodes of media made at test time.
#include "domain/audio/waveform/waveform_cache.h"
#include "domain/audio/waveform/waveform_providers.h"

#include "audio_fixtures.h"
#include "await_task.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace corvella;

namespace {

// A well-formed UUID, since the cache refuses other ids, and the name of the files expected on
// disk.
const QString kNoteId = QStringLiteral("0b5c6a52-3f4e-4c1e-9a53-1d2f3e4a5b6c");

} // namespace

// Every test starts with a new cache on empty folders, while one recording, made once, serves them
// all. Whether an answer was decoded or read from disk is told by counting log lines, so the
// wording of that line in the waveform code and in decodes() must stay in step.
class TestWaveformCache : public QObject
{
    Q_OBJECT

private:
    // Declared before the cache that is built on it, so it is destroyed later.
    FfmpegRunner m_runner;
    std::unique_ptr<QTemporaryDir> m_documents;
    std::unique_ptr<QTemporaryDir> m_temporary;
    std::unique_ptr<WaveformCache> m_cache;
    QStringList m_log;
    // Kept for the whole run, unlike the two folders above. Tests put extra files under other
    // names and leave the shared recording as it is.
    QTemporaryDir m_media;
    QString m_recording;

    // Must name the same place the cache uses: tests plant files here as well as read them.
    QString peaksFile() const { return m_documents->filePath(QStringLiteral("note_waveforms/") + kNoteId + ".peaks.json"); }
    // Every decode ends with this line.
    int decodes() const { return int(m_log.filter(QStringLiteral("[WaveformPeaks] ext=")).size()); }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so no later test needs to ask for the
        // tools again.
        if (!audio_fixtures::ffmpegAvailable())
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        m_recording = m_media.filePath(QStringLiteral("memo.m4a"));
        QVERIFY(audio_fixtures::makeRecording(m_recording, 6));
    }

    void init()
    {
        m_documents = std::make_unique<QTemporaryDir>();
        m_temporary = std::make_unique<QTemporaryDir>();
        const QString documents = m_documents->path();
        const QString temporary = m_temporary->path();
        // The lambdas hold copies of the paths, so the cache does not depend on the folder members
        // staying the same objects.
        m_cache = std::make_unique<WaveformCache>(m_runner, [documents] { return documents; },
                                                  [temporary] { return temporary; });
        m_log.clear();
        setLogSink([this](const QString &line) { m_log << line; });
    }

    void cleanup()
    {
        setLogSink({});
        // The cache goes before the folder is looked at, so anything it leaves behind at its end
        // is caught as well.
        m_cache.reset();
        // No decode leaves its PCM behind.
        QCOMPARE(QDir(m_temporary->path()).entryList(QDir::Files), QStringList());
    }

    void peaksAreMadeOnceAndKeptRounded()
    {
        // WHEN the peaks of a recording are asked for twice
        const std::optional<WaveformPeaks> made = awaitTask(m_cache->getOrGenerate(m_recording, kNoteId));
        // Asked only after the first answer has arrived, so this request cannot join a running
        // decode and has to find the file.
        const std::optional<WaveformPeaks> again = awaitTask(m_cache->getOrGenerate(m_recording, kNoteId));

        // THEN one decode gave 400 bars whose loudest is 1, the second answer came from the file
        QVERIFY(made);
        QCOMPARE(made->peaks.size(), WaveformPeaks::kBarCount);
        // Bars are scaled to the loudest one, so exactly 1 is expected however quiet the recording
        // is.
        QCOMPARE(*std::max_element(made->peaks.cbegin(), made->peaks.cend()), 1.0);
        QCOMPARE(decodes(), 1);
        // The caller gets full precision, the file holds 3 decimals.
        const WaveformPeaks stored = WaveformPeaks::fromJson(audio_fixtures::readFile(peaksFile()));
        QCOMPARE(stored.version, 3);
        // Checks the text itself, with the version ahead of the peaks, which parsing would not
        // notice. A QJsonObject would sort the keys the other way round.
        QVERIFY(audio_fixtures::readFile(peaksFile()).startsWith(R"({"v":3,"peaks":[)"));
        // For example, a bar of 0.12345 becomes 123.45, then 123, and is stored as 0.123.
        for (qsizetype i = 0; i < stored.peaks.size(); ++i)
            QCOMPARE(stored.peaks[i], std::round(made->peaks[i] * 1000) / 1000);
        // Equal to the rounded values rather than to the full ones, which shows that the second
        // answer was read from disk.
        QCOMPARE(again->peaks, stored.peaks);
    }

    void olderFilesAreMadeAgain_data()
    {
        QTest::addColumn<QByteArray>("cached");
        // Both files are readable and hold two bars, so only the version can cause them to be
        // turned down. An answer of 400 bars then proves a new decode.
        QTest::newRow("version 2") << QByteArray(R"({"v":2,"peaks":[0.5,1]})");
        QTest::newRow("no version") << QByteArray(R"({"peaks":[0.5,1]})");
    }
    void olderFilesAreMadeAgain()
    {
        QFETCH(QByteArray, cached);
        // The documents folder is new and empty, and writing a file does not create its parent
        // folder.
        QVERIFY(QDir().mkpath(QFileInfo(peaksFile()).absolutePath()));
        QVERIFY(audio_fixtures::writeFile(peaksFile(), cached));

        const std::optional<WaveformPeaks> peaks = awaitTask(m_cache->getOrGenerate(m_recording, kNoteId));

        QCOMPARE(peaks->peaks.size(), WaveformPeaks::kBarCount);
        QCOMPARE(decodes(), 1);
        // The outdated file has been replaced, so the next request would not decode again.
        QCOMPARE(WaveformPeaks::fromJson(audio_fixtures::readFile(peaksFile())).version, 3);
    }

    void aCurrentFileAnswersWithoutTheAudio()
    {
        QVERIFY(QDir().mkpath(QFileInfo(peaksFile()).absolutePath()));
        QVERIFY(audio_fixtures::writeFile(peaksFile(), R"({"v":3,"peaks":[0.25,1]})"));
        const std::optional<WaveformPeaks> peaks =
            awaitTask(m_cache->getOrGenerate(m_media.filePath(QStringLiteral("gone.m4a")), kNoteId));
        // The audio does not exist, so these values can come only from the file. Two bars are
        // accepted as they are: a current version is enough, and the count is not checked against
        // 400.
        QCOMPARE(peaks->peaks, (QList<double>{0.25, 1.0}));
        QCOMPARE(decodes(), 0);
    }

    void twoRequestsShareOneDecode()
    {
        // Both requests are made before either is awaited, so the second arrives while the first
        // is still running and no file exists yet.
        QCoro::Task<std::optional<WaveformPeaks>> first = m_cache->getOrGenerate(m_recording, kNoteId);
        QCoro::Task<std::optional<WaveformPeaks>> second = m_cache->getOrGenerate(m_recording, kNoteId);
        const std::optional<WaveformPeaks> a = awaitTask(std::move(first));
        const std::optional<WaveformPeaks> b = awaitTask(std::move(second));
        QVERIFY(a && b);
        // Compared at full precision: an answer read from the file would be rounded to 3 decimals.
        QCOMPARE(a->peaks, b->peaks);
        QCOMPARE(decodes(), 1);
    }

    void invalidateOvertakesARunningGeneration()
    {
        // GIVEN a generation running for the note, with a picture of its peaks on disk
        QVERIFY(QDir().mkpath(QFileInfo(peaksFile()).absolutePath()));
        const QString picture = m_documents->filePath(QStringLiteral("note_waveforms/") + kNoteId + ".png");
        QVERIFY(audio_fixtures::writeFile(picture, "png"));
        QCoro::Task<std::optional<WaveformPeaks>> running = m_cache->getOrGenerate(m_recording, kNoteId);
        QSignalSpy invalidated(m_cache.get(), &WaveformCache::invalidated);

        // WHEN the note's audio changes meanwhile
        m_cache->invalidate(kNoteId);
        // Same note and same recording as the running request. Without the invalidation the two
        // would share one decode, so the count of 2 below shows that a request made afterwards
        // does not join the outdated one.
        QCoro::Task<std::optional<WaveformPeaks>> fresh = m_cache->getOrGenerate(m_recording, kNoteId);

        // THEN the old generation still answers but keeps no file; the next request decoded anew and kept its own
        const std::optional<WaveformPeaks> old = awaitTask(std::move(running));
        QVERIFY(old);
        // The file found below does not tell which generation wrote it; this line shows that the
        // old one gave up its result.
        QVERIFY(!m_log.filter(QStringLiteral("changed while its peaks were made")).isEmpty());
        QVERIFY(awaitTask(std::move(fresh)));
        QCOMPARE(decodes(), 2);
        QVERIFY(QFile::exists(peaksFile()));
        QVERIFY(!QFile::exists(picture));
        QCOMPARE(invalidated.count(), 1);
    }

    void invalidateRemovesTheFileSoTheAudioIsDecodedAgain()
    {
        QVERIFY(awaitTask(m_cache->getOrGenerate(m_recording, kNoteId)));
        m_cache->invalidate(kNoteId);
        // The file is gone as soon as invalidate returns, with no event loop in between.
        QVERIFY(!QFile::exists(peaksFile()));
        QVERIFY(awaitTask(m_cache->getOrGenerate(m_recording, kNoteId)));
        QCOMPARE(decodes(), 2);
    }

    void missingOrUndecodableAudioGivesNoPeaks()
    {
        QVERIFY(!awaitTask(m_cache->getOrGenerate(m_media.filePath(QStringLiteral("gone.m4a")), kNoteId)));
        // A missing file gives no peaks without a logged ffmpeg failure, unlike the unreadable one
        // that follows.
        QVERIFY(m_log.filter(QStringLiteral("ffmpeg failed")).isEmpty());

        const QString text = m_media.filePath(QStringLiteral("text.m4a"));
        QVERIFY(audio_fixtures::writeFile(text, QByteArray("not audio at all\n").repeated(50)));
        QVERIFY(!awaitTask(m_cache->getOrGenerate(text, kNoteId)));
        QCOMPARE(m_log.filter(QStringLiteral("[WaveformPeaks] ffmpeg failed: ")).size(), 1);
        // A failure leaves no file, so a later request tries again instead of reading back an
        // empty answer.
        QVERIFY(!QFile::exists(peaksFile()));
    }

    // A name that would have split a command line into more options is one file name.
    void aHostileAudioNameIsOneFile()
    {
        const QString hostile = m_media.filePath(QStringLiteral(R"(a" -f wav -y "evil.wav" ".m4a)"));
        QVERIFY(QFile::copy(m_recording, hostile));
        QVERIFY(awaitTask(m_cache->getOrGenerate(hostile, kNoteId)));
        // The removal succeeds only if the file still exists under this exact name.
        QVERIFY(QFile::remove(hostile));
        // Split at the quotes, the name would have asked for an output file. It is looked for
        // beside the media and, on the next line, in the working folder.
        QVERIFY(!QFile::exists(m_media.filePath(QStringLiteral("evil.wav"))));
        QVERIFY(!QFile::exists(QStringLiteral("evil.wav")));
        QCOMPARE(QDir(m_documents->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"note_waveforms"});
    }

    void onlyAUuidNamesAFile_data()
    {
        QTest::addColumn<QString>("noteId");
        // The id becomes part of a file name: from note_waveforms, two steps up would land outside
        // the documents folder.
        QTest::newRow("climbs out") << "../../escape";
        QTest::newRow("a folder") << "notes/1";
        QTest::newRow("empty") << "";
    }
    void onlyAUuidNamesAFile()
    {
        QFETCH(QString, noteId);
        QVERIFY(!awaitTask(m_cache->getOrGenerate(m_recording, noteId)));
        // Invalidating deletes files by the same name, so it has to refuse these ids as well.
        m_cache->invalidate(noteId);
        QCOMPARE(decodes(), 0);
        // Not even the note_waveforms folder was made, so the id is turned down before anything
        // touches the disk.
        QCOMPARE(QDir(m_documents->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void extractPeaksOfSilenceIsFlat()
    {
        const QString silence = m_media.filePath(QStringLiteral("silence.wav"));
        QVERIFY(audio_fixtures::makeSilence(silence, 2));
        const std::optional<WaveformPeaks> peaks = awaitTask(extractPeaks(m_runner, silence, m_temporary->path()));
        // With a loudest value of 0 there is nothing to scale by; the bars must come out as 0 and
        // not as the result of 0 divided by 0.
        QCOMPARE(peaks->peaks, QList<double>(WaveformPeaks::kBarCount, 0.0));
        // Two seconds give 32000 bytes of PCM, which is 16000 bytes for each second.
        QVERIFY(m_log.contains(QStringLiteral("[WaveformPeaks] ext=wav pcm=32000B maxPeak=0.000")));
    }

    void eachRecordingHasItsOwnPeaksNotifierWhileWatched()
    {
        ProviderScope scope;
        const QString documents = m_documents->path();
        const QString temporary = m_temporary->path();
        // The scope builds a cache of its own on this test's folders, so m_cache takes no part
        // here.
        scope.overrideWith(waveformCacheProvider, [this, documents, temporary](ProviderScope &) {
            return std::make_unique<WaveformCache>(m_runner, [documents] { return documents; },
                                                   [temporary] { return temporary; });
        });
        const QString otherNote = QStringLiteral("5f2b1c3d-0a9e-4f6b-8c7d-2e1f0a9b8c7d");
        const WaveformSource source{m_recording, kNoteId};
        ProviderWatch<WaveformPeaksNotifier> first = scope.watch(waveformPeaksProvider, source);
        ProviderWatch<WaveformPeaksNotifier> again = scope.watch(waveformPeaksProvider, source);
        ProviderWatch<WaveformPeaksNotifier> trimmed =
            scope.watch(waveformPeaksProvider, WaveformSource{m_recording + "x", kNoteId});
        ProviderWatch<WaveformPeaksNotifier> other = scope.watch(waveformPeaksProvider, WaveformSource{m_recording, otherNote});
        QCOMPARE(again.get(), first.get());
        QVERIFY(trimmed.get() != first.get());
        QVERIFY(other.get() != first.get() && other.get() != trimmed.get());
        // Waits for all three, so that no decode is still running when the scope ends and cleanup
        // looks for leftover files.
        QTRY_VERIFY_WITH_TIMEOUT(!first->loading() && !other->loading() && !trimmed->loading(), 60000);

        // Once no view watches a recording's peaks, its notifier goes.
        first.release();
        // Gives a delayed removal the chance to run, so the check below means that the second
        // watch really keeps the notifier.
        QCoreApplication::processEvents();
        QVERIFY(scope.exists(waveformPeaksProvider, source));
        again.release();
        // Retried, because the removal need not happen within release itself.
        QTRY_VERIFY(!scope.exists(waveformPeaksProvider, source));
    }

    void aShownWaveformFollowsItsNote()
    {
        // GIVEN a view's peaks of the note
        WaveformPeaksNotifier notifier(*m_cache, WaveformSource{m_recording, kNoteId});
        QVERIFY(notifier.loading());
        // Loading has already begun, but the result arrives through the event loop, which first
        // runs in the wait below, so the spy cannot miss it.
        QSignalSpy changed(&notifier, &WaveformPeaksNotifier::changed);
        QVERIFY(changed.wait(60000));
        QCOMPARE(notifier.peaks().size(), WaveformPeaks::kBarCount);

        // WHEN the note's audio changes, THEN the view loads them again
        m_cache->invalidate(kNoteId);
        // Already true when invalidate returns: the notifier reacts to the signal at once, so a
        // view never takes the old peaks for the new audio's.
        QVERIFY(notifier.loading());
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.loading(), 60000);
        QCOMPARE(notifier.peaks().size(), WaveformPeaks::kBarCount);
        // One decode for each load; the notifier neither reused the old file nor asked twice.
        QCOMPARE(decodes(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWaveformCache)
#include "tst_waveform_cache.moc"
