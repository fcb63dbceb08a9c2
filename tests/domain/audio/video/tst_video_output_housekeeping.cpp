// Removing old extraction outputs and the picker's copies of a video, with real files and file times.
#include "domain/audio/video/video_output_housekeeping.h"

#include "logging/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <utime.h>

using namespace corvella;

namespace {

bool touch(const QString &path, qint64 ageSeconds = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Written out first: bytes still buffered would set the time again when the file closes.
    if (file.write("bytes") != 5 || !file.flush())
        return false;
    const QDateTime time = QDateTime::currentDateTimeUtc().addSecs(-ageSeconds);
    return file.setFileTime(time, QFileDevice::FileModificationTime);
}

// A folder's own modification time, which Qt sets only on files.
bool ageFolder(const QString &path, qint64 ageSeconds)
{
    const time_t when = time_t(QDateTime::currentSecsSinceEpoch() - ageSeconds);
    const utimbuf times{when, when};
    return ::utime(QFile::encodeName(path).constData(), &times) == 0;
}

} // namespace

class TestVideoOutputHousekeeping : public QObject
{
    Q_OBJECT

private:
    QStringList m_log;

private Q_SLOTS:
    void init()
    {
        m_log.clear();
        setLogSink([this](const QString &line) { m_log << line; });
    }
    void cleanup() { setLogSink({}); }

    void theSweepRemovesOwnOutputsOlderThanADay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("kept");
        QTest::newRow("output of yesterday") << "import-video-1.m4a" << qint64(86'460) << false << false;
        QTest::newRow("work file left by a crash") << "import-video-2.tmp.webm" << qint64(172'800) << false << false;
        QTest::newRow("output of today") << "import-video-3.m4a" << qint64(86'340) << false << true;
        QTest::newRow("someone else's old file") << "rec_1.m4a" << qint64(172'800) << false << true;
        QTest::newRow("old folder of that name") << "import-video-4" << qint64(172'800) << true << true;
    }
    void theSweepRemovesOwnOutputsOlderThanADay()
    {
        QFETCH(QString, name);
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, folder);
        QFETCH(bool, kept);
        // GIVEN a file (or a folder holding one) last changed that long ago
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath(name);
        if (folder) {
            QVERIFY(QDir().mkpath(path));
            QVERIFY(touch(QDir(path).filePath(QStringLiteral("import-video-9.m4a")), ageSeconds));
            QVERIFY(ageFolder(path, ageSeconds));
        } else {
            QVERIFY(touch(path, ageSeconds));
        }
        // WHEN the temporary folder is swept
        const VideoOutputHousekeeping housekeeping([&temporary] { return temporary.path(); });
        housekeeping.sweepOldOutputs();
        // THEN only an old output is gone
        QCOMPARE(QFileInfo::exists(path), kept);
        if (folder)
            QVERIFY(QFileInfo::exists(QDir(path).filePath(QStringLiteral("import-video-9.m4a"))));
        QVERIFY(m_log.isEmpty());
    }

    void aSweepWithoutAFolderIsLogged()
    {
        const VideoOutputHousekeeping unreachable([]() -> QString { throw std::runtime_error("no home"); });
        unreachable.sweepOldOutputs();
        QCOMPARE(m_log.filter(QStringLiteral("[VideoExtract] sweep failed: ")).size(), 1);
        m_log.clear();
        VideoOutputHousekeeping::sweepOldOutputs(QStringLiteral("/nonexistent-folder-of-the-sweep"));
        QCOMPARE(m_log.filter(QStringLiteral("[VideoExtract] sweep failed: ")).size(), 1);
    }

    void pickerCopiesAreDeletedOnlyInRoots_data()
    {
        QTest::addColumn<QString>("pickedIn");
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("deleted");
        // "app" is the private temporary folder; "link/" reaches it through a link, with a trailing slash.
        QTest::newRow("copy in the root") << "app" << "app" << true;
        QTest::newRow("root named through a link") << "app" << "link/" << true;
        QTest::newRow("root with trailing slashes") << "app" << "app//" << true;
        QTest::newRow("picked through the link") << "link" << "app" << true;
        QTest::newRow("below the root") << "app/sub" << "app" << false;
        QTest::newRow("elsewhere") << "elsewhere" << "app" << false;
    }
    void pickerCopiesAreDeletedOnlyInRoots()
    {
        QFETCH(QString, pickedIn);
        QFETCH(QString, root);
        QFETCH(bool, deleted);
        // GIVEN a picked clip, and clips of that name in the app folder's "-Inbox" folders and elsewhere
        QTemporaryDir base;
        const QDir dir(base.path());
        for (const QString &folder : {QStringLiteral("app/sub"), QStringLiteral("app/Mail-Inbox"),
                                      QStringLiteral("app/Chat-Inbox"), QStringLiteral("app/Outbox"),
                                      QStringLiteral("elsewhere")})
            QVERIFY(dir.mkpath(folder));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("link"))));
        const QString picked = dir.filePath(pickedIn + QStringLiteral("/Clip.mp4"));
        const QStringList inboxCopies{dir.filePath(QStringLiteral("app/Mail-Inbox/Clip.mp4")),
                                      dir.filePath(QStringLiteral("app/Chat-Inbox/Clip.mp4"))};
        const QStringList others{dir.filePath(QStringLiteral("app/Outbox/Clip.mp4")),
                                 dir.filePath(QStringLiteral("app/Mail-Inbox/Other.mp4"))};
        for (const QString &path : QStringList{picked} + inboxCopies + others) {
            if (!QFileInfo::exists(path))
                QVERIFY(touch(path));
        }
        // WHEN its copies are deleted
        VideoOutputHousekeeping::deletePickerCopies(picked, {dir.filePath(QStringLiteral("elsewhere/sub")),
                                                         dir.filePath(root)});
        // THEN the picked file and the inbox copies go only when it lay directly in a root; nothing else goes
        QCOMPARE(QFileInfo::exists(picked), !deleted);
        for (const QString &copy : inboxCopies)
            QCOMPARE(QFileInfo::exists(copy), !deleted);
        for (const QString &other : others)
            QVERIFY2(QFileInfo::exists(other), qPrintable(other));
    }

    void aVideoInTheSystemTemporaryFolderIsTheUsersOwn()
    {
        // GIVEN a video kept directly in the system's shared temporary folder, and the app's private one
        QTemporaryFile video(QDir::tempPath() + QStringLiteral("/clip-XXXXXX.mp4"));
        QVERIFY(video.open());
        video.write("bytes");
        video.close();
        QTemporaryDir privateFolder;
        const VideoOutputHousekeeping housekeeping([&privateFolder] { return privateFolder.path(); });
        // WHEN the import is done with it
        housekeeping.deletePickerCopies(video.fileName());
        // THEN the user's file stays, while a copy the app made in its private folder goes
        QVERIFY(QFileInfo::exists(video.fileName()));
        const QString ownCopy = QDir(privateFolder.path()).filePath(QStringLiteral("clip.mp4"));
        QVERIFY(touch(ownCopy));
        housekeeping.deletePickerCopies(ownCopy);
        QVERIFY(!QFileInfo::exists(ownCopy));
    }

    void aPathWithoutAFileNameDeletesNothing()
    {
        QTemporaryDir root;
        QVERIFY(touch(QDir(root.path()).filePath(QStringLiteral("keep.mp4"))));
        VideoOutputHousekeeping::deletePickerCopies(root.path() + u'/', {root.path()});
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.mp4")});
    }
};

QTEST_GUILESS_MAIN(TestVideoOutputHousekeeping)
#include "tst_video_output_housekeeping.moc"
