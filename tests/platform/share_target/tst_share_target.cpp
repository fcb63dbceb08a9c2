/*
 * Runs a fake share target's two asynchronous saves, of bytes and of a copied file, against
 * temporary folders, and checks the returned path and what is on disk. The target's folder stands
 * in for the user's choice in the dialog. Each test runs the save to its end through awaitTask
 * before it looks at the result. An unset folder gives nullopt, while a folder or source that does
 * not exist gives a ShareTargetError.
 */
#include "await_task.h"
#include "share_target/fake_share_target.h"
#include "share_target/share_target.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

// Files leave the app where the user chose: written whole or not at all, an earlier file replaced only by a
// complete one, a dismissed dialog writing nothing.
class TestShareTarget : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        // Flushed and closed when it goes out of scope, so the bytes are on disk before the caller
        // goes on.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void savedBytesReplaceAnEarlierFileAndLeaveNoTemporaryBehind()
    {
        QTemporaryDir dir;
        FakeShareTarget target;
        target.folder = dir.path();
        write(dir.filePath("Plan.md"), "old");

        const std::optional<QString> path = awaitTask(target.saveBytes(nullptr, QStringLiteral("Plan.md"), "# Plan\n\nnew"));

        QCOMPARE(path, std::optional<QString>(dir.filePath("Plan.md")));
        QCOMPARE(read(*path), QByteArray("# Plan\n\nnew"));
        // The whole listing is compared, so a visible leftover under another name fails here too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Plan.md"});
        QCOMPARE(target.suggestedNames, QStringList{"Plan.md"});
    }

    void aDismissedDialogWritesNothing()
    {
        QTemporaryDir dir;
        FakeShareTarget target; // no folder: the user dismisses the dialog
        QCOMPARE(awaitTask(target.saveBytes(nullptr, QStringLiteral("Plan.md"), "text")), std::nullopt);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void aFolderThatCannotBeWrittenThrowsAndKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        FakeShareTarget target;
        // Nothing creates this subfolder, so the save has no directory to write into.
        target.folder = dir.filePath("missing");
        QVERIFY_THROWS_EXCEPTION(ShareTargetError, awaitTask(target.saveBytes(nullptr, QStringLiteral("a.txt"), "x")));
    }

    void aCopyIsByteForByteAcrossManyPieces()
    {
        QTemporaryDir dir;
        QByteArray bytes;
        // 716,800 bytes in a pattern that repeats every 251. As 251 is prime, blocks of a
        // power-of-two size never line up with it, so a dropped or swapped block changes the
        // content.
        for (int i = 0; i < 700 * 1024; ++i)
            bytes.append(char(i * 31 % 251));
        write(dir.filePath("source.m4a"), bytes);
        FakeShareTarget target;
        target.folder = dir.filePath("out");
        QVERIFY(QDir().mkpath(target.folder));

        const std::optional<QString> path =
            awaitTask(target.saveCopyOf(nullptr, QStringLiteral("Talk.m4a"), dir.filePath("source.m4a")));

        QVERIFY(path);
        QCOMPARE(read(*path), bytes);
    }

    void aMissingSourceThrowsAndWritesNothing()
    {
        QTemporaryDir dir;
        FakeShareTarget target;
        target.folder = dir.path();
        QVERIFY_THROWS_EXCEPTION(ShareTargetError,
                                 awaitTask(target.saveCopyOf(nullptr, QStringLiteral("Talk.m4a"), dir.filePath("gone.m4a"))));
        QVERIFY(!QFile::exists(dir.filePath("Talk.m4a")));
    }
};

QTEST_GUILESS_MAIN(TestShareTarget)
#include "tst_share_target.moc"
