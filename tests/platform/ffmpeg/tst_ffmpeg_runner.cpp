#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

class TestFfmpegRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!FfmpegRunner().isAvailable()) {
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        }
    }

    void workPathPutsTmpBeforeTheExtension_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("work");
        QTest::newRow("extension") << "/a/b.m4a" << "/a/b.tmp.m4a";
        QTest::newRow("two dots") << "/a/b.playback.mp3" << "/a/b.playback.tmp.mp3";
        QTest::newRow("no extension") << "/a/b" << "/a/b.tmp";
        QTest::newRow("hidden name") << "/a/.b" << "/a/.b.tmp";
    }
    void workPathPutsTmpBeforeTheExtension()
    {
        QFETCH(QString, target);
        QFETCH(QString, work);
        QCOMPARE(ffmpeg_files::workPath(target), work);
    }

    void aCompletedRunPublishesTheTargetAndProbes()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("tone.m4a"));
        FfmpegRequest request;
        request.id = QStringLiteral("tone");
        request.arguments = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("sine=frequency=440:duration=2"), QStringLiteral("-c:a"),
                             QStringLiteral("aac")};
        request.output = FfmpegOutput::WorkFile;
        request.outputPath = target;
        double lastProgress = -1;
        const FfmpegResult result = FfmpegRunner().runHere(request, {}, [&](double s) { lastProgress = s; });

        QVERIFY2(result.completed(), qPrintable(result.describe() + result.log));
        QCOMPARE(result.outputPath, target);
        QVERIFY(!QFile::exists(ffmpeg_files::workPath(target)));
        QVERIFY(lastProgress > 1.5);
        const std::optional<QJsonObject> probe = FfmpegRunner().probeHere(target);
        QVERIFY(probe);
        QVERIFY(qAbs(*FfmpegRunner::durationSeconds(*probe) - 2.0) < 0.1);
    }

    void aFailedRunLeavesNoWorkFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.m4a"));
        FfmpegRequest request;
        request.arguments = {QStringLiteral("-i"), *ffmpeg_files::argument(dir.filePath(QStringLiteral("missing.wav")))};
        request.output = FfmpegOutput::WorkFile;
        request.outputPath = target;
        const FfmpegResult result = FfmpegRunner().runHere(request);
        QCOMPARE(result.outcome, FfmpegOutcome::Failed);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFfmpegRunner)
#include "tst_ffmpeg_runner.moc"
