#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using namespace corvella;

namespace {

FfmpegRequest toneRequest(const QString &target)
{
    FfmpegRequest request;
    request.id = QStringLiteral("tone");
    request.arguments = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=440:duration=1"), QStringLiteral("-c:a"),
                         QStringLiteral("pcm_s16le"), QStringLiteral("-f"), QStringLiteral("wav")};
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = target;
    return request;
}

QStringList everyFileIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// The names in a folder as the file system holds them, whatever Qt can decode.
QList<QByteArray> rawNamesIn(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *listing = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(listing)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..") {
                names << name;
            }
        }
        ::closedir(listing);
    }
    return names;
}

} // namespace

// File names come from outside (imports, folders the user picked), so no name may turn into an option, another
// protocol or a second file.
class TestFfmpegNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!FfmpegRunner().isAvailable()) {
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        }
    }

    void hostileNamesAreOneFileArgument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("double quote") << QStringLiteral("say \"hi\".wav");
        QTest::newRow("single quote") << QStringLiteral("it's.wav");
        QTest::newRow("spaces") << QStringLiteral("  two  spaces .wav");
        QTest::newRow("leading dash option") << QStringLiteral("-y");
        QTest::newRow("leading dash with input flag") << QStringLiteral("-i evil.wav");
        QTest::newRow("newline") << QStringLiteral("line\nbreak.wav");
        QTest::newRow("protocol look-alike") << QStringLiteral("pipe:1");
        QTest::newRow("concat look-alike") << QStringLiteral("concat:a.wav|b.wav");
        QTest::newRow("pattern characters") << QStringLiteral("take_%03d.wav");
        QTest::newRow("semicolon and dollar") << QStringLiteral("a;$(touch x).wav");
        QTest::newRow("burmese") << QStringLiteral("အသံ.wav");
    }
    void hostileNamesAreOneFileArgument()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString source = dir.filePath(name);
        const QString target = dir.filePath(QStringLiteral("copy of ") + name);
        FfmpegRunner runner;

        // GIVEN a file written under the hostile name
        const FfmpegResult written = runner.runHere(toneRequest(source));
        QVERIFY2(written.completed(), qPrintable(written.describe() + written.log));
        QVERIFY(QFileInfo::exists(source));

        // WHEN a job reads it and writes another hostile name
        FfmpegRequest copy;
        copy.id = QStringLiteral("copy");
        copy.arguments = {QStringLiteral("-i"), *ffmpeg_files::argument(source), QStringLiteral("-c"),
                          QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("wav")};
        copy.output = FfmpegOutput::WorkFile;
        copy.outputPath = target;
        std::unique_ptr<FfmpegJob> job = runner.createJob(copy);
        QEventLoop loop;
        connect(job.get(), &FfmpegJob::finished, &loop, &QEventLoop::quit);
        job->start();
        if (!job->isFinished()) {
            loop.exec();
        }

        // THEN each name went over as one "file:" argument, and exactly the named files exist
        QVERIFY2(job->result().completed(), qPrintable(job->result().describe() + job->result().log));
        QVERIFY(job->commandArguments().contains(QStringLiteral("file:") + QFileInfo(source).absoluteFilePath()));
        QVERIFY(job->commandArguments().contains(QStringLiteral("file:") +
                                                 ffmpeg_files::workPath(QFileInfo(target).absoluteFilePath())));
        QStringList expected{QFileInfo(source).fileName(), QFileInfo(target).fileName()};
        expected.sort();
        QCOMPARE(everyFileIn(dir.path()), expected);
        const std::optional<QJsonObject> probe = runner.probeHere(target);
        QVERIFY(probe);
        QVERIFY(qAbs(*FfmpegRunner::durationSeconds(*probe) - 1.0) < 0.05);
    }

    void aNameQtCannotCarryFailsClearly()
    {
        QTemporaryDir dir;
        // GIVEN a file whose name holds bytes that are not UTF-8, as another program may leave one
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray rawName = folder + QByteArray("/take-\xff\xfe.wav");
        const int fd = ::open(rawName.constData(), O_CREAT | O_WRONLY | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        const QString decoded = QFile::decodeName(rawName);

        // THEN Qt's form of the name cannot be named to FFmpeg, neither to read nor to write
        QVERIFY(!ffmpeg_files::argument(decoded));
        const FfmpegResult result = FfmpegRunner().runHere(toneRequest(decoded));
        QCOMPARE(result.outcome, FfmpegOutcome::NotStarted);
        QVERIFY(!FfmpegRunner().probeHere(decoded));
        // AND nothing was written under a look-alike name: the folder holds the one file it had
        QCOMPARE(rawNamesIn(folder), QList<QByteArray>{QByteArray("take-\xff\xfe.wav")});
        ::unlink(rawName.constData());
    }

    void namesNoArgumentCanCarryAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("nul") << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b.wav");
        QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral(".wav");
        QTest::newRow("replacement character") << QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral(".wav");
    }
    void namesNoArgumentCanCarryAreRefused()
    {
        QFETCH(QString, name);
        QVERIFY(!ffmpeg_files::argument(name));
    }
};

QTEST_GUILESS_MAIN(TestFfmpegNames)
#include "tst_ffmpeg_names.moc"
