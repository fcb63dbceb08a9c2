// Trimming by stream copy, on recordings made at test time.
#include "domain/audio/trim/audio_trim_service.h"

#include "audio_fixtures.h"
#include "await_task.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

// Trims one shared recording and judges the result by the files left behind and the lines logged.
// The recording is made once for the whole class, so tests may read it but must not change it; the
// output folder and the captured log are new for each test.
class TestAudioTrimService : public QObject
{
    Q_OBJECT

private:
    FfmpegRunner m_runner;
    // Built from m_runner, and members are initialised in declaration order, so it has to stay
    // below the runner.
    AudioTrimService m_service{m_runner};
    QTemporaryDir m_media;
    QString m_recording;
    std::unique_ptr<QTemporaryDir> m_out;
    QStringList m_log;

    QString out(const QString &name) const { return m_out->filePath(name); }
    // Hidden files are listed too, so a leftover work file whose name starts with a dot would fail
    // the exact comparisons. Sorting by name gives those comparisons a fixed order.
    QStringList filesOut() const { return QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip here, in initTestCase, makes Qt Test skip every test function of the class, so
        // none runs without a recording.
        if (!audio_fixtures::ffmpegAvailable())
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        m_recording = m_media.filePath(QStringLiteral("memo.m4a"));
        QVERIFY(audio_fixtures::makeRecording(m_recording, 100));
    }

    void init()
    {
        m_out = std::make_unique<QTemporaryDir>();
        m_log.clear();
        // The sink holds a pointer to this object. Qt Test calls cleanup() after a failed test as
        // well, so the sink is taken away again each time.
        setLogSink([this](const QString &line) { m_log << line; });
    }

    void cleanup() { setLogSink({}); }

    void boundsAreSeparateArgumentsWithThreeDecimals_data()
    {
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<qint64>("endMs");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("0 to 90,250 ms") << qint64(0) << qint64(90250) << "0.000" << "90.250";
        QTest::newRow("1,500 ms") << qint64(1500) << qint64(2001) << "1.500" << "2.001";
        // The time stays in plain seconds even at an hour: 3,599,999 ms becomes 3599.999, not a
        // form with hours and minutes. The row above shows that trailing zeros are kept, 1,500 ms
        // giving 1.500.
        QTest::newRow("an hour") << qint64(3'599'999) << qint64(3'600'000) << "3599.999" << "3600.000";
    }
    void boundsAreSeparateArgumentsWithThreeDecimals()
    {
        QFETCH(qint64, startMs);
        QFETCH(qint64, endMs);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // The order matters to FFmpeg: -ss and -to placed before -i apply to the input, so both
        // are positions in the source, and the end is not counted from the start.
        QCOMPARE(AudioTrimService::trimArguments(QStringLiteral("file:/a/memo.m4a"), startMs, endMs),
                 (QStringList{"-ss", start, "-to", end, "-i", "file:/a/memo.m4a", "-c", "copy"}));
    }

    void aTrimIsAPlayableCopyOfTheStretch()
    {
        const QString output = out(QStringLiteral("memo.trimmed.m4a"));
        QVERIFY(awaitTask(m_service.trim(m_recording, output, 0, 90250)));

        // An output whose duration can't be read counts as 0 s, which is 90.25 s off and fails.
        // The 0.1 s of slack is there because a stream copy keeps whole packets and can't cut
        // inside one.
        QVERIFY(qAbs(audio_fixtures::durationOf(output).value_or(0) - 90.25) < 0.1);
        QCOMPARE(audio_fixtures::audioCodecOf(output), audio_fixtures::audioCodecOf(m_recording));
        QCOMPARE(filesOut(), QStringList{"memo.trimmed.m4a"});
        QVERIFY(!m_log.filter(QStringLiteral("[AudioTrim] ok in ")).isEmpty());
    }

    void aFailedReTrimKeepsTheEarlierCopy()
    {
        // GIVEN a trimmed copy
        const QString output = out(QStringLiteral("memo.trimmed.m4a"));
        QVERIFY(awaitTask(m_service.trim(m_recording, output, 1000, 20000)));
        const QByteArray earlier = audio_fixtures::readFile(output);

        // WHEN trimming again fails (the source is no longer audio)
        const QString broken = out(QStringLiteral("broken.m4a"));
        // 640 bytes of text in an existing file, asked for with a valid range: the request is not
        // refused up front but fails in the run, which is why the log below has a failure code.
        QVERIFY(audio_fixtures::writeFile(broken, QByteArray("no longer audio\n").repeated(40)));
        QVERIFY(!awaitTask(m_service.trim(broken, output, 0, 5000)));

        // THEN the earlier copy is untouched and no work file is left
        QCOMPARE(audio_fixtures::readFile(output), earlier);
        QCOMPARE(filesOut(), (QStringList{"broken.m4a", "memo.trimmed.m4a"}));
        QCOMPARE(m_log.filter(QStringLiteral("[AudioTrim] failed (code=")).size(), 1);
    }

    void refusedRequestsRunNothingAndTouchNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<qint64>("endMs");
        QTest::addColumn<QString>("logged");
        QTest::newRow("empty range") << "memo" << qint64(5000) << qint64(5000) << "[AudioTrim] invalid range: 5000..5000";
        QTest::newRow("reversed range") << "memo" << qint64(6000) << qint64(5000) << "[AudioTrim] invalid range: 6000..5000";
        QTest::newRow("missing source") << "gone" << qint64(0) << qint64(5000) << "[AudioTrim] source missing: ";
        QTest::newRow("output is the source") << "output" << qint64(0) << qint64(5000) << "[AudioTrim] output is the source";
    }
    void refusedRequestsRunNothingAndTouchNothing()
    {
        QFETCH(QString, source);
        QFETCH(qint64, startMs);
        QFETCH(qint64, endMs);
        QFETCH(QString, logged);
        const QString output = out(QStringLiteral("memo.trimmed.m4a"));
        QVERIFY(audio_fixtures::writeFile(output, "earlier copy"));
        // The "output" row passes the output file as its own source. That file was just written,
        // so the request can't be turned down as a missing source.
        const QString sourcePath = source == QStringLiteral("memo") ? m_recording
                                   : source == QStringLiteral("gone") ? out(QStringLiteral("gone.m4a"))
                                                                      : output;

        QVERIFY(!awaitTask(m_service.trim(sourcePath, output, startMs, endMs)));

        QCOMPARE(audio_fixtures::readFile(output), QByteArray("earlier copy"));
        QCOMPARE(filesOut(), QStringList{"memo.trimmed.m4a"});
        // Exactly one line, the reason for the refusal. Only its beginning is compared, because
        // the line for a missing source goes on after the prefix.
        QCOMPARE(m_log.size(), 1);
        QVERIFY2(m_log.first().startsWith(logged), qPrintable(m_log.first()));
    }

    // A name that would have split a command line into more options is one file name.
    void hostileNamesStayFileNames()
    {
        // Quotes, spaces and option-like words are all part of this one name, and the output below
        // starts with a dash. If either were split or read as an option, the folder would not end
        // up with exactly these two files.
        const QString source = out(QStringLiteral(R"(a" -f wav -y "evil.wav" ".m4a)"));
        QVERIFY(QFile::copy(m_recording, source));
        const QString output = out(QStringLiteral("-y.trimmed.m4a"));
        QVERIFY(awaitTask(m_service.trim(source, output, 0, 2000)));
        QCOMPARE(filesOut(), (QStringList{"-y.trimmed.m4a", QFileInfo(source).fileName()}));
        QVERIFY(qAbs(audio_fixtures::durationOf(output).value_or(0) - 2) < 0.1);
    }

    void deleteTrimmedRemovesOnlyWhatExists()
    {
        const QString output = out(QStringLiteral("memo.trimmed.m4a"));
        QVERIFY(audio_fixtures::writeFile(output, "copy"));
        m_service.deleteTrimmed(output);
        // The second call finds nothing to delete and has to stay silent, as the empty log below
        // checks.
        m_service.deleteTrimmed(output);
        QVERIFY(!QFile::exists(output));
        QCOMPARE(m_log, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAudioTrimService)
#include "tst_audio_trim_service.moc"
