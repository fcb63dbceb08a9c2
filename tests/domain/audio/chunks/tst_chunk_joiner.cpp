/*
 * Checks how ChunkJoiner turns the recorded parts of a take into one audio file, using real FFmpeg
 * runs on tones made at test time. A test makes its parts in a folder of its own, joins them, then
 * compares the returned bytes with joined.m4a beside the first part and probes and decodes that
 * file. Which way the joiner went, stream copy or re-encode, is read from the log lines that a
 * sink collects in m_logged. The list that FFmpeg reads is checked both as text from joinList and
 * as join_list.txt on disk.
 */
#include "core/files/whole_file.h"
#include "domain/audio/chunks/chunk_files.h"
#include "domain/audio/chunks/chunk_joiner.h"
#include "domain/audio/chunks/mp4_audio_format.h"
#include "logging/log.h"

#include "await_task.h"
#include "chunk_test_media.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

class TestChunkJoiner : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Filled by the sink that init() sets and emptied there too, so a line logged by one test
    // cannot satisfy the next.
    QStringList m_logged;

    // Tones of the given lengths (and sample rates) in a folder below the test's own.
    QStringList makeParts(const QString &folderName, const QList<double> &seconds, const QList<int> &rates = {})
    {
        const QDir folder(QDir(m_dir->path()).filePath(folderName));
        QDir().mkpath(folder.path());
        QStringList paths;
        for (qsizetype i = 0; i < seconds.size(); ++i) {
            const QString path = folder.filePath(QStringLiteral("chunk_%1.m4a").arg(i, 3, 10, QLatin1Char('0')));
            // A part without a rate of its own gets 32000 Hz. The pitch rises by part, 300 Hz for
            // part 0 and 400 Hz for part 1. A tone that fails to be made gives an empty list,
            // which callers check before they use parts.first().
            if (!makeTone(path, seconds.at(i), rates.value(i, 32000), 300 + 100 * int(i))) {
                return {};
            }
            paths.append(path);
        }
        return paths;
    }

    // The joined file must play whole and last the parts' sum, within a tenth of a second per part.
    void verifyJoinedFile(const std::optional<QByteArray> &joined, const QStringList &parts, double seconds)
    {
        QVERIFY(joined);
        const QString output = QFileInfo(parts.first()).absoluteDir().filePath(QStringLiteral("joined.m4a"));
        // The joiner answers with bytes and also leaves the file, and the two must agree. The
        // checks below then probe and decode the file on behalf of both.
        QCOMPARE(readWholeFile(output), *joined);
        const std::optional<double> duration = probedSeconds(output);
        QVERIFY(duration);
        QVERIFY2(qAbs(*duration - seconds) <= 0.1 * parts.size(), qPrintable(QString::number(*duration)));
        QVERIFY(decodesWhole(output));
    }

    // Looks for the text anywhere in the collected lines, so a test can name just the fixed start
    // of a message and leave FFmpeg's own words out.
    bool logHas(const QString &text) const { return m_logged.join(u'\n').contains(text); }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so a machine without FFmpeg reports
        // skipped tests rather than failed ones.
        if (!FfmpegRunner().isAvailable()) {
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        }
    }

    void init()
    {
        // Qt Test calls init() before each test function and each data row. Replacing the pointer
        // deletes the previous folder with its files, so tests can reuse a folder name such as
        // "s".
        m_dir = std::make_unique<QTemporaryDir>();
        m_logged.clear();
        setLogSink([this](const QString &line) { m_logged.append(line); });
    }

    // The sink captures this, so it is taken out after each test, including one that failed, and
    // cannot be called once the object is gone.
    void cleanup() { setLogSink({}); }

    void joinList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("two parts, no line feed after the last")
            << QStringList{QStringLiteral("file:/t/chunk_000.m4a"), QStringLiteral("file:/t/chunk_001.m4a")}
            << QByteArray("file 'file:/t/chunk_000.m4a'\nfile 'file:/t/chunk_001.m4a'");
        // Inside single quotes a quote cannot be escaped, so it is written as close, escaped
        // quote, reopen: it's becomes it'\''s. The doubled backslash below is only the C++
        // spelling of one.
        QTest::newRow("a space and a single quote")
            << QStringList{QStringLiteral("/t/it's here/chunk_000.m4a")}
            << QByteArray("file '/t/it'\\''s here/chunk_000.m4a'");
    }
    void joinList()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, list);
        QCOMPARE(ChunkJoiner::joinList(names), std::optional(list));
    }

    // The list holds one file per line, so a line break in a name could end its entry and start
    // another, as the first row's name tries to do. joinList answers nullopt for the whole list
    // instead.
    void aLineBreakCannotBeListed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("line feed") << QStringLiteral("/t/a\nfile '/etc/passwd'/chunk_000.m4a");
        QTest::newRow("carriage return") << QStringLiteral("/t/a\rb/chunk_000.m4a");
    }
    void aLineBreakCannotBeListed()
    {
        QFETCH(QString, name);
        QCOMPARE(ChunkJoiner::joinList({name}), std::nullopt);
    }

    void noPartsJoinToNothing() { QCOMPARE(awaitTask(ChunkJoiner().join({})), std::nullopt); }

    void onePartIsItsOwnBytes()
    {
        const QStringList parts = makeParts(QStringLiteral("s"), {1.0});
        QVERIFY(!parts.isEmpty());
        QCOMPARE(awaitTask(ChunkJoiner().join(parts)), std::optional(readWholeFile(parts.first())));
        // A single part needs no FFmpeg list, and the missing join_list.txt shows that the joiner
        // did not write one.
        QVERIFY(!QFileInfo::exists(QFileInfo(parts.first()).absoluteDir().filePath(QStringLiteral("join_list.txt"))));
    }

    void partsCodedAlikeJoinByStreamCopy_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain folder") << QStringLiteral("chunks_1");
        QTest::newRow("a space and a single quote") << QStringLiteral("it's here");
        // The paths in the list carry a "file:" prefix, as the last check of the test expects, so
        // no part of a name can be read as another protocol.
        QTest::newRow("a name FFmpeg could take for an option") << QStringLiteral("-i concat:x");
    }
    void partsCodedAlikeJoinByStreamCopy()
    {
        QFETCH(QString, folder);
        const QStringList parts = makeParts(folder, {2.0, 3.0});
        QVERIFY(!parts.isEmpty());
        const std::optional<QByteArray> joined = awaitTask(ChunkJoiner().join(parts));
        verifyJoinedFile(joined, parts, 5.0);
        // A copy that fails leaves a "[ChunkJoiner]" line, as later tests show, so silence here
        // means that the first way worked.
        QVERIFY(!logHas(QStringLiteral("[ChunkJoiner]")));
        const QString list = QFileInfo(parts.first()).absoluteDir().filePath(QStringLiteral("join_list.txt"));
        QCOMPARE(readWholeFile(list), *ChunkJoiner::joinList({QStringLiteral("file:") + parts.at(0),
                                                              QStringLiteral("file:") + parts.at(1)}));
    }

    void aFolderWithALineBreakIsNotJoined()
    {
        const QStringList parts = makeParts(QStringLiteral("a\nb"), {1.0, 1.0});
        QVERIFY(!parts.isEmpty());
        QCOMPARE(awaitTask(ChunkJoiner().join(parts)), std::nullopt);
        QVERIFY(logHas(QStringLiteral("[ChunkJoiner]")));
    }

    void partsOfDifferentRatesAreReEncoded()
    {
        const QStringList parts = makeParts(QStringLiteral("s"), {2.0, 2.0}, {32000, 48000});
        QVERIFY(!parts.isEmpty());
        // Makes sure the parts really differ in format. If they were alike, the test would no
        // longer cover the re-encode.
        QVERIFY(*readMp4AudioFormat(parts.at(0)) != *readMp4AudioFormat(parts.at(1)));
        const std::optional<QByteArray> joined = awaitTask(ChunkJoiner().join(parts));
        verifyJoinedFile(joined, parts, 4.0);
        QVERIFY(logHas(QStringLiteral("[ChunkJoiner] -c copy failed: ")));
    }

    void aCopyThatWritesNothingFallsThrough()
    {
        // GIVEN an FFmpeg whose stream copy exits 0 without writing anything
        const QString realFfmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        const QString fake = QDir(m_dir->path()).filePath(QStringLiteral("ffmpeg"));
        QFile script(fake);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script ends with success as soon as one argument is exactly "copy" and otherwise
        // hands all arguments to the real program. The joiner therefore can't go by the exit code
        // alone and has to notice the missing output.
        script.write("#!/bin/sh\nfor a in \"$@\"; do [ \"$a\" = copy ] && exit 0; done\nexec '" + realFfmpeg.toUtf8()
                     + "' \"$@\"\n");
        // The file must be closed before it is run: its text has to reach the disk, and Linux
        // refuses to execute a file that is still open for writing.
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        FfmpegRunner::Programs programs;
        programs.ffmpeg = fake;
        // makeTone uses a default runner, so the parts come from the usual FFmpeg. Only the joiner
        // below gets the fake one.
        const QStringList parts = makeParts(QStringLiteral("s"), {1.0, 1.0});
        QVERIFY(!parts.isEmpty());
        // WHEN joined THEN the re-encode answers
        const std::optional<QByteArray> joined =
            awaitTask(ChunkJoiner(std::make_shared<FfmpegRunner>(programs)).join(parts));
        verifyJoinedFile(joined, parts, 2.0);
        QVERIFY(logHas(QStringLiteral("[ChunkJoiner] -c copy failed: ")));
    }

    void aStaleJoinedFileIsReplaced()
    {
        const QStringList parts = makeParts(QStringLiteral("s"), {1.0, 1.0});
        QVERIFY(!parts.isEmpty());
        const QString output = QFileInfo(parts.first()).absoluteDir().filePath(QStringLiteral("joined.m4a"));
        // These bytes are no audio, so if they survived the join, the decoding in verifyJoinedFile
        // would fail.
        writeFileWhole(output, QByteArrayLiteral("an earlier run"));
        const std::optional<QByteArray> joined = awaitTask(ChunkJoiner().join(parts));
        verifyJoinedFile(joined, parts, 2.0);
        // The earlier file is moved out of the way while FFmpeg runs and does not outlive the join.
        QVERIFY(!QFileInfo::exists(QFileInfo(output).dir().filePath(QStringLiteral("joined.earlier.m4a"))));
    }

    void aLongerListOfAnEarlierJoinIsWrittenOver()
    {
        // GIVEN the list of an earlier join of more parts in the folder
        const QStringList parts = makeParts(QStringLiteral("s"), {1.0, 1.0});
        QVERIFY(!parts.isEmpty());
        const QString list = QFileInfo(parts.first()).absoluteDir().filePath(QStringLiteral("join_list.txt"));
        QStringList earlier;
        for (int i = 0; i < 4; ++i) {
            // Lists parts 0, 1, 0, 1. If the shorter list only overwrote the start of this one,
            // the leftover entries would make the join last about 4 seconds instead of 2.
            earlier.append(QStringLiteral("file:") + parts.at(i % 2));
        }
        writeFileWhole(list, *ChunkJoiner::joinList(earlier));
        // WHEN the two parts are joined THEN the list names them alone and the result lasts two parts
        const std::optional<QByteArray> joined = awaitTask(ChunkJoiner().join(parts));
        QCOMPARE(readWholeFile(list), *ChunkJoiner::joinList({QStringLiteral("file:") + parts.at(0),
                                                              QStringLiteral("file:") + parts.at(1)}));
        verifyJoinedFile(joined, parts, 2.0);
    }

    void partsThatDoNotDecodeJoinToNothing()
    {
        const QDir folder(m_dir->path());
        const QStringList parts{folder.filePath(QStringLiteral("chunk_000.m4a")),
                                folder.filePath(QStringLiteral("chunk_001.m4a"))};
        for (const QString &part : parts) {
            // Bytes that are no MP4 file defeat the re-encode as well. Its failure is logged and
            // the join answers nullopt rather than an empty or partial file.
            writeFileWhole(part, QByteArray(2048, 'x'));
        }
        QCOMPARE(awaitTask(ChunkJoiner().join(parts)), std::nullopt);
        QVERIFY(logHas(QStringLiteral("[ChunkJoiner] -c:a aac -b:a 64k failed: ")));
    }
};

// Runs the tests under a QCoreApplication, which gives them an event loop without needing a
// display. The moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestChunkJoiner)
#include "tst_chunk_joiner.moc"
