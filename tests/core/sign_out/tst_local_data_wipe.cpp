/*
 * Runs LocalDataWipe on real folders inside a QTemporaryDir, then compares what is left on disk
 * and in the boxes with exact lists. Folders plants a known set of files and links, the wipe runs
 * to its end through awaitTask, and tree() turns each folder into a list that QCOMPARE can check
 * whole, so both a missing and a surplus entry fail. The remaining cases cover folders that are
 * missing, linked or unavailable, and the name rules that tell the app's temporary entries from
 * others.
 */
#include "core/sign_out/local_data_wipe.h"

#include "boxes/box_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "await_task.h"

using namespace corvella;

namespace {

// Makes the parent folders first, because QFile does not create them. A failing QVERIFY marks the
// test failed but returns only from this helper, so the caller can run on without the file.
void plantFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Every path below root, relative, sorted; links are listed but not entered.
QStringList tree(const QString &root)
{
    QStringList paths;
    const QDir base(root);
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                               | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // isDir() follows links, so a link to a folder needs the extra isSymLink() check. Such a
        // link is listed without a slash, as "rec_link", while a real folder gives "chunks_1/".
        paths << base.relativeFilePath(entry.filePath()) + (entry.isDir() && !entry.isSymLink() ? "/" : "");
        if (entry.isDir() && !entry.isSymLink()) {
            // The recursive call returns paths relative to the child folder, so the folder's own
            // name goes in front: "part0.m4a" becomes "chunks_1/part0.m4a". A parent therefore
            // comes right before its contents in the list.
            for (const QString &child : tree(entry.filePath()))
                paths << base.relativeFilePath(entry.filePath()) + "/" + child;
        }
    }
    return paths;
}

// The folder tree for one test. QTemporaryDir deletes it when the struct goes, so the struct must
// outlive a wipe that works on its paths. The path methods only build names; the boxes folder is
// not created here.
struct Folders
{
    QTemporaryDir root;
    QString documents() const { return root.filePath("documents"); }
    QString temporary() const { return root.filePath("tmp"); }
    QString outside() const { return root.filePath("outside"); }
    QString boxes() const { return root.filePath("boxes"); }

    Folders()
    {
        // Documents: the four emptied folders, and a file of the app that stays.
        plantFile(documents() + "/voice_memos/memo.m4a");
        plantFile(documents() + "/pending_text_notes/u/d.json");
        plantFile(documents() + "/note_waveforms/w.json");
        plantFile(documents() + "/transcription_metrics/m.json");
        plantFile(documents() + "/.installed");
        // Temporary folder: recordings, app entries and someone else's file.
        plantFile(temporary() + "/rec_1.m4a");
        plantFile(temporary() + "/chunks_1/part0.m4a");
        plantFile(temporary() + "/voice_memo_enhanced/e.m4a");
        plantFile(temporary() + "/corvella_export.pdf");
        plantFile(temporary() + "/other.txt");
        // A folder outside, with links to it planted where the wipe looks.
        plantFile(outside() + "/precious.txt");
        // The two links in the temporary folder carry different prefixes, because keeping
        // recordings must remove corvella_link but leave rec_link. The third sits in a folder that
        // is emptied in both cases. Deleting through one of them would take precious.txt.
        QFile::link(outside(), temporary() + "/corvella_link");
        QFile::link(outside(), temporary() + "/rec_link");
        QFile::link(outside(), documents() + "/note_waveforms/into_outside");
    }
};

} // namespace

class TestLocalDataWipe : public QObject
{
    Q_OBJECT

private slots:
    void wipeRemovesOnlyTheAppsEntries_data()
    {
        QTest::addColumn<bool>("keepRecordings");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("temporary");

        // The four documents folders are expected to remain, but empty, and .installed is left
        // alone. In the temporary folder only the file without an app name survives.
        QTest::newRow("everything") << false
                                    << QStringList{".installed", "note_waveforms/", "pending_text_notes/",
                                                   "transcription_metrics/", "voice_memos/"}
                                    << QStringList{"other.txt"};
        // Keeping recordings spares the contents of voice_memos and pending_text_notes, while
        // note_waveforms and transcription_metrics are still emptied. In the temporary folder the
        // corvella_ entries go and the recording entries stay, the link among them.
        QTest::newRow("keep recordings")
            << true
            << QStringList{".installed", "note_waveforms/", "pending_text_notes/", "pending_text_notes/u/",
                           "pending_text_notes/u/d.json", "transcription_metrics/", "voice_memos/",
                           "voice_memos/memo.m4a"}
            << QStringList{"chunks_1/", "chunks_1/part0.m4a", "other.txt", "rec_1.m4a", "rec_link",
                           "voice_memo_enhanced/", "voice_memo_enhanced/e.m4a"};
    }

    void wipeRemovesOnlyTheAppsEntries()
    {
        QFETCH(bool, keepRecordings);
        QFETCH(QStringList, documents);
        QFETCH(QStringList, temporary);

        Folders folders;
        BoxStore boxes(folders.boxes());
        // The inner await yields the opened box, the outer one waits for the write. Each of the
        // three boxes gets one entry, so the counts below are 1 if it was spared and 0 if it was
        // cleared.
        awaitTask((*awaitTask(boxes.openBox(recentSearchesBoxName))).put("q", "meeting"));
        awaitTask((*awaitTask(boxes.openBox(backgroundUploadsBoxName))).put("up-1", QJsonObject{}));
        awaitTask((*awaitTask(boxes.openBox("device_identity"))).put("device_id", "d-1"));
        // The temporary folder is given as a callable, which lets another test throw from it. The
        // lambda holds folders by reference, so folders has to be declared before the wipe.
        LocalDataWipe wipe(folders.documents(), [&] { return folders.temporary(); }, boxes);

        awaitTask(wipe.wipeLocalUserData(keepRecordings));

        QCOMPARE(tree(folders.documents()), documents);
        QCOMPARE(tree(folders.temporary()), temporary);
        // Links were removed or kept, never followed.
        QCOMPARE(tree(folders.outside()), QStringList{"precious.txt"});
        // Recent searches go in both cases, queued uploads stay only with the recordings, and the
        // device identity stays in both.
        QCOMPARE(awaitTask(boxes.openBox(recentSearchesBoxName))->count(), 0);
        QCOMPARE(awaitTask(boxes.openBox(backgroundUploadsBoxName))->count(), keepRecordings ? 1 : 0);
        QCOMPARE(awaitTask(boxes.openBox("device_identity"))->count(), 1);
        QCOMPARE(awaitTask(wipe.queuedUploadCount()), keepRecordings ? 1 : 0);
        // With recordings kept, rec_1.m4a and chunks_1 are still there to be found. After a full
        // wipe only other.txt is left, which does not count.
        QCOMPARE(awaitTask(wipe.hasRecordingEntries()), keepRecordings);
    }

    // Neither the documents folder nor the temporary one exists here. The wipe must finish without
    // creating the folders it would empty, and the search for recordings must answer false instead
    // of failing.
    void missingFoldersStayMissing()
    {
        QTemporaryDir root;
        BoxStore boxes(root.filePath("boxes"));
        LocalDataWipe wipe(root.filePath("documents"), [&] { return root.filePath("tmp"); }, boxes);

        awaitTask(wipe.wipeLocalUserData(false));

        QVERIFY(!QFileInfo::exists(root.filePath("documents/voice_memos")));
        QVERIFY(!QFileInfo::exists(root.filePath("tmp")));
        QVERIFY(!awaitTask(wipe.hasRecordingEntries()));
    }

    void aTemporaryFolderThatIsALinkIsNotListed()
    {
        // GIVEN the temporary folder is a link to a folder holding an app-looking entry
        Folders folders;
        QTemporaryDir other;
        QFile::link(folders.outside(), other.filePath("tmp"));
        // The name matches the app's own prefix, so only the check on the folder itself can save
        // this file; the name rule would let it be deleted.
        plantFile(folders.outside() + "/corvella_not_ours");
        BoxStore boxes(folders.boxes());
        LocalDataWipe wipe(folders.documents(), [&] { return other.filePath("tmp"); }, boxes);

        // WHEN the data is wiped THEN nothing behind the link goes, and the rest of the wipe still runs
        awaitTask(wipe.wipeLocalUserData(false));
        QCOMPARE(tree(folders.outside()), (QStringList{"corvella_not_ours", "precious.txt"}));
        QCOMPARE(tree(folders.documents() + "/voice_memos"), QStringList{});
    }

    void anUnsafeTemporaryFolderSkipsOnlyTheTemporaryEntries()
    {
        Folders folders;
        BoxStore boxes(folders.boxes());
        // The return type is spelled out because a lambda that only throws would otherwise be
        // deduced as returning void.
        LocalDataWipe wipe(folders.documents(), []() -> QString { throw std::runtime_error("not ours"); }, boxes);

        awaitTask(wipe.wipeLocalUserData(false));

        QCOMPARE(tree(folders.documents() + "/voice_memos"), QStringList{});
        // The recording survives because the wipe never learned where the temporary folder is,
        // while voice_memos was emptied all the same. hasRecordingEntries() meets the same
        // exception and must answer false, not pass it on.
        QVERIFY(QFileInfo::exists(folders.temporary() + "/rec_1.m4a"));
        QVERIFY(!awaitTask(wipe.hasRecordingEntries()));
    }

    void namesOfTheAppsTemporaryEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("app");

        // rec_, chunks_ and corvella_ are prefixes, but voice_memo_enhanced must match as a whole
        // name, so a trailing "2" rules it out. "record.m4a" fails since its fourth character is
        // not an underscore, and "x_rec_1" since the prefix is not at the start. A recording entry
        // also counts as an app entry.
        QTest::newRow("rec") << "rec_2024.m4a" << true << true;
        QTest::newRow("chunks") << "chunks_abc" << true << true;
        QTest::newRow("enhanced") << "voice_memo_enhanced" << true << true;
        QTest::newRow("enhanced with suffix") << "voice_memo_enhanced2" << false << false;
        QTest::newRow("app") << "corvella_share.txt" << false << true;
        QTest::newRow("other") << "record.m4a" << false << false;
        QTest::newRow("prefix inside") << "x_rec_1" << false << false;
    }

    void namesOfTheAppsTemporaryEntries()
    {
        QFETCH(QString, name);
        QFETCH(bool, recording);
        QFETCH(bool, app);
        QCOMPARE(isRecordingTempEntry(name), recording);
        QCOMPARE(isAppTempEntry(name), app);
    }
};

// Gives the test a QCoreApplication, so tasks have an event loop without needing a display.
QTEST_GUILESS_MAIN(TestLocalDataWipe)
#include "tst_local_data_wipe.moc"
