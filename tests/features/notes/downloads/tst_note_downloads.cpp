/*
 * Runs NoteDownloads::download once per format and case against a fake share target and a fake
 * analytics client, then checks the outcome, the bytes on disk and the recorded export events. One
 * NoteDownloads, built in initTestCase, serves every test. Its audio callbacks read m_local and
 * m_cloud when called, so a test steers it by setting those fields first. init puts the fakes and
 * the counter back before each test, which lets the tests compare whole lists.
 */
#include "analytics/fake_analytics_client.h"
#include "await_task.h"
#include "core/l10n/current_app_locale.h"
#include "core/utils/pdf_export.h"
#include "features/notes/downloads/note_downloads.h"
#include "share_target/fake_share_target.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

// Each format written where the save dialog chose, with its event; the audio's choice of file, and what an
// offline device without the recording gets.
class TestNoteDownloads : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeShareTarget m_target;
    FakeAnalyticsClient m_analytics;
    // What the localAudio callback answers; empty stands for a device without the recording.
    std::optional<LocalAudioEntry> m_local;
    std::optional<LocalAudioEntry> m_cloud;
    // Counts calls of the fetchAudio callback, so a test can show that no fetch was even tried.
    int m_fetches = 0;
    // Declared after the fakes it points to, so it is destroyed before them.
    std::unique_ptr<NoteDownloads> m_downloads;

    // Keys in extra replace the defaults: passing "refined_text" gives a note with that text
    // instead of "Body".
    static Note note(const QString &title, const QJsonObject &extra = {})
    {
        QJsonObject row{{"id", "n1"}, {"user_id", "u1"}, {"title", title}, {"refined_text", "Body"},
                        {"transcription_mode", "simple"}, {"created_at", "2026-05-12T09:00:00Z"}, {"updated_at", "2026-05-12T09:00:00Z"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        return Note::fromJson(row);
    }

    QString recording(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath("store/" + name);
        // QFile creates a missing file but not a missing folder, so the folder has to come first.
        QDir().mkpath(m_dir.filePath("store"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // The entry is taken by value, so the coroutine owns its copy and a later change of m_local
    // does not reach a task already made.
    static QCoro::Task<std::optional<LocalAudioEntry>> answer(std::optional<LocalAudioEntry> entry) { co_return entry; }

    // A file that cannot be opened reads as empty, so a missing download fails the comparison with
    // its expected content.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Formats of the export events in the order they were sent. Repeats are kept, so comparing the
    // list also checks that a download is counted exactly once.
    QStringList exportedFormats() const
    {
        QStringList formats;
        for (const FakeAnalyticsClient::Call &call : m_analytics.calls) {
            if (call.name == QLatin1String("note_exported"))
                formats << call.parameters.value("format").toString();
        }
        return formats;
    }

private slots:
    void initTestCase()
    {
        NoteDownloads::Dependencies deps;
        deps.target = &m_target;
        deps.analytics = &m_analytics;
        // Plain lambdas over member coroutines: a coroutine lambda's captures do not outlive its first suspension.
        deps.localAudio = [this](QString) { return answer(m_local); };
        deps.fetchAudio = [this](QString) {
            ++m_fetches;
            return answer(m_cloud);
        };
        m_downloads = std::make_unique<NoteDownloads>(std::move(deps));
    }

    // Runs before each test function and each data row. The locale is fixed because one test
    // compares an English message, and the folder is set again because the dismissed dialog test
    // empties it.
    void init()
    {
        setCurrentAppLocale(QStringLiteral("en"));
        m_target.folder = m_dir.filePath("chosen");
        QDir().mkpath(m_target.folder);
        m_target.suggestedNames.clear();
        m_analytics.calls.clear();
        m_local.reset();
        m_cloud.reset();
        m_fetches = 0;
    }

    void textFormatsAreWrittenWhereTheUserChose_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        // The title loses its slash, colon and question mark in the file name only: "a/b:c?" is
        // saved as abc.md, while the heading inside keeps it whole.
        QTest::newRow("markdown") << "markdown" << "abc.md" << QByteArray("# a/b:c?\n\nBody");
        QTest::newRow("text") << "text" << "abc.txt" << QByteArray("a/b:c?\n\nBody");
    }
    void textFormatsAreWrittenWhereTheUserChose()
    {
        QFETCH(QString, format);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        // The format name is dereferenced without a check, so a new data row must use a name that
        // downloadFormatNamed knows.
        const DownloadOutcome outcome =
            awaitTask(m_downloads->download(nullptr, note(QStringLiteral("a/b:c?")), *downloadFormatNamed(format)));
        QCOMPARE(outcome.kind, DownloadOutcome::Kind::saved);
        QCOMPARE(outcome.path, QDir(m_target.folder).filePath(fileName));
        QCOMPARE(read(outcome.path), content);
        QCOMPARE(exportedFormats(), QStringList{format});
    }

    void theWordDocumentIsHtml()
    {
        const DownloadOutcome outcome = awaitTask(m_downloads->download(nullptr, note(QStringLiteral("Plan")), DownloadFormat::word));
        QCOMPARE(outcome.kind, DownloadOutcome::Kind::saved);
        QVERIFY(outcome.path.endsWith(QLatin1String("/Plan.doc")));
        // Only the end of the file is compared, which leaves the HTML head free to change.
        QVERIFY(read(outcome.path).endsWith("<h1>Plan</h1><p>Body</p></body></html>"));
        QCOMPARE(exportedFormats(), QStringList{"word"});
    }

    void thePdfIsNamedFromTheTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        // Unlike the text formats, where the slash is dropped, the PDF name puts a space in its
        // place.
        QTest::newRow("slash becomes a space") << "a/b" << "a b.pdf";
        QTest::newRow("Burmese title") << QStringLiteral("အစည်းအဝေး") << QStringLiteral("အစည်းအဝေး.pdf");
    }
    void thePdfIsNamedFromTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        const DownloadOutcome outcome = awaitTask(
            m_downloads->download(nullptr, note(title, {{"refined_text", QStringLiteral("မင်္ဂလာပါ")}}), DownloadFormat::pdf));
        QCOMPARE(outcome.kind, DownloadOutcome::Kind::saved);
        // The name is checked as offered to the save dialog, and the whole list is compared, so
        // the dialog must have been asked exactly once.
        QCOMPARE(m_target.suggestedNames, QStringList{fileName});
        QVERIFY(read(outcome.path).startsWith("%PDF"));
        QCOMPARE(exportedFormats(), QStringList{"pdf"});
    }

    void aBurmeseNotesPdfIsSetInAFaceThatHasBurmese()
    {
        if (QFontDatabase::families(QFontDatabase::Myanmar).isEmpty())
            QSKIP("no font with Burmese is installed (Debian: fonts-noto-core)");
        // The PDF draws its text in this font; a face without Burmese would draw boxes.
        const QRawFont face = QRawFont::fromFont(defaultPdfFont(), QFontDatabase::Myanmar);
        // These letters come from the greeting used as the body in the PDF test. On failure the
        // message names the font that was picked.
        for (const char32_t letter : {U'မ', U'င', U'်', U'ဂ', U'လ', U'ာ', U'ပ', U'ါ'})
            QVERIFY2(face.supportsCharacter(letter), qPrintable(face.familyName()));
    }

    void aDismissedDialogWritesAndCountsNothing()
    {
        // An empty folder makes the fake share target behave like a dismissed save dialog.
        m_target.folder.clear();
        const DownloadOutcome outcome = awaitTask(m_downloads->download(nullptr, note(QStringLiteral("Plan")), DownloadFormat::markdown));
        QCOMPARE(outcome.kind, DownloadOutcome::Kind::dismissed);
        QVERIFY(exportedFormats().isEmpty());
    }

    void theAudioIsTheTrimmedCopyWhileItsFileExists()
    {
        // GIVEN a trimmed recording whose trimmed copy is on disk
        LocalAudioEntry entry;
        entry.noteId = QStringLiteral("n1");
        entry.filePath = recording(QStringLiteral("n1.m4a"), "full recording");
        entry.trimStartMs = 1000;
        entry.trimEndMs = 5000;
        // The name has to match what trimmedFilePath() derives from n1.m4a, namely n1.trimmed.m4a.
        // The removal below would fail if they differed.
        recording(QStringLiteral("n1.trimmed.m4a"), "trimmed part");
        m_local = entry;

        // WHEN downloaded THEN the trimmed copy is saved under the title
        DownloadOutcome outcome = awaitTask(m_downloads->download(nullptr, note(QStringLiteral("Talk")), DownloadFormat::audio));
        QCOMPARE(outcome.kind, DownloadOutcome::Kind::saved);
        QCOMPARE(m_target.suggestedNames.last(), QStringLiteral("Talk.m4a"));
        QCOMPARE(read(outcome.path), QByteArray("trimmed part"));

        // WHEN the trimmed copy was removed THEN the full recording is saved
        QVERIFY(QFile::remove(entry.trimmedFilePath()));
        // m_local still holds the same entry with its trim times; only the trimmed file is gone,
        // so the fallback depends on the file and not on the entry.
        outcome = awaitTask(m_downloads->download(nullptr, note(QStringLiteral("Talk")), DownloadFormat::audio));
        // Comparing the message instead of the kind makes a failure print its reason.
        QCOMPARE(outcome.message, QString());
        QCOMPARE(read(outcome.path), QByteArray("full recording"));
        QCOMPARE(exportedFormats(), (QStringList{"audio", "audio"}));
        QCOMPARE(m_fetches, 0);
    }

    void withoutALocalRecordingItIsFetchedWhileOnline()
    {
        LocalAudioEntry entry;
        entry.noteId = QStringLiteral("n1");
        entry.filePath = recording(QStringLiteral("cloud.m4a"), "from the cloud");
        m_cloud = entry;
        QList<bool> fetching;
        // The first callback answers whether the device is online, the second is told when
        // fetching starts and ends. m_local is empty here, which is what sends the download to
        // fetchAudio.
        const DownloadOutcome outcome = awaitTask(m_downloads->download(
            nullptr, note(QStringLiteral("Talk")), DownloadFormat::audio, [] { return true; },
            [&fetching](bool on) { fetching << on; }));
        QCOMPARE(outcome.kind, DownloadOutcome::Kind::saved);
        QCOMPARE(read(outcome.path), QByteArray("from the cloud"));
        // The final false matters as much as the true: without it a busy state driven by this
        // callback would never end.
        QCOMPARE(fetching, (QList<bool>{true, false}));
    }

    // Being offline is its own outcome, not a failure. It is decided before the fetch, the
    // fetching callback and the save dialog, so none of the three may leave a trace.
    void offlineWithoutALocalRecordingFetchesNothing()
    {
        QList<bool> fetching;
        const DownloadOutcome outcome = awaitTask(m_downloads->download(
            nullptr, note(QStringLiteral("Talk")), DownloadFormat::audio, [] { return false; },
            [&fetching](bool on) { fetching << on; }));
        QCOMPARE(outcome.kind, DownloadOutcome::Kind::offline);
        QCOMPARE(m_fetches, 0);
        QVERIFY(fetching.isEmpty());
        QVERIFY(m_target.suggestedNames.isEmpty());
    }

    void noAudioAnywhereSaysSo()
    {
        const DownloadOutcome outcome = awaitTask(
            m_downloads->download(nullptr, note(QStringLiteral("Talk")), DownloadFormat::audio, [] { return true; }));
        QCOMPARE(outcome.kind, DownloadOutcome::Kind::failed);
        QCOMPARE(outcome.message, QStringLiteral("Couldn't find the audio for this note."));
        // The audio is looked up before the save dialog opens, so the user is not asked for a
        // place for a file that does not exist.
        QVERIFY(m_target.suggestedNames.isEmpty());
    }

    // A storage path on the note is enough without a local entry, and a local entry is enough
    // without a path; with neither the answer is no.
    void hasAudioFromTheCloudPathOrThisDevice()
    {
        QVERIFY(awaitTask(m_downloads->hasAudio(note(QStringLiteral("x"), {{"audio_storage_path", "u1/voice_memos/n1.m4a"}}))));
        QVERIFY(!awaitTask(m_downloads->hasAudio(note(QStringLiteral("x")))));
        m_local = LocalAudioEntry{};
        QVERIFY(awaitTask(m_downloads->hasAudio(note(QStringLiteral("x")))));
    }
};

// QTEST_MAIN creates a GUI application, which the font database needs.
QTEST_MAIN(TestNoteDownloads)
#include "tst_note_downloads.moc"
