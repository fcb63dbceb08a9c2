/*
 * Pins down the rules that decide what may be imported and how limits, failures, sizes and lengths
 * are worded. Most tests build an AppConfig from "key=value" texts or pass plain values, call one
 * or two rule functions and compare the exact result. The last one creates real files, because the
 * rule for files opened with the app depends on their being there. No state is shared between
 * tests, so rows can be added or moved freely.
 */
#include "core/services/app_config.h"
#include "domain/imports/sources/import_sources.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "domain/imports/intake/opened_files.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvella;
using namespace corvella::import_intake;

namespace {

// The values stay texts, as in a fetched record, so the rows also test how words such as "true",
// "yes" or "0" are read.
AppConfig configFrom(const QMap<QString, QString> &texts)
{
    return AppConfig::fromMap(texts, QJsonObject());
}

// Typed qint64 so that a product such as 60 * MiB has the exact type of the bytes column; a plain
// int would not match it.
constexpr qint64 MiB = 1024 * 1024;

} // namespace

class TestImportIntakeRules : public QObject
{
    Q_OBJECT

private slots:
    void importSources_data()
    {
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QStringList>("expected");

        // Neither this row nor the next sets a key, yet they differ: the built-in defaults leave
        // audio off, while a fetched record that lacks the audio key counts as on.
        QTest::newRow("built-in defaults offer YouTube only") << true << QStringList() << QStringList{"youtube"};
        QTest::newRow("fetched record without the keys") << false << QStringList() << QStringList{"audio", "youtube"};
        // One key is enough for all three, since audio and YouTube are on when their keys are
        // absent.
        QTest::newRow("all three on, in order") << false << QStringList{"import_document_enabled=true"}
                                                << QStringList{"audio", "youtube", "document"};
        QTest::newRow("all three off") << false
                                       << QStringList{"audio_import_enabled=false", "import_youtube_enabled=false"}
                                       << QStringList();
        QTest::newRow("only YouTube") << false << QStringList{"audio_import_enabled=false"} << QStringList{"youtube"};
        QTest::newRow("only audio") << false << QStringList{"import_youtube_enabled=false"} << QStringList{"audio"};
        // Unknown text is read in opposite ways: "yes" leaves document off because only "true"
        // turns it on, while "0" in the next row leaves audio on because only "false" turns it
        // off.
        QTest::newRow("document needs the text true") << false
                                                     << QStringList{"import_document_enabled=yes",
                                                                    "import_youtube_enabled=false"}
                                                     << QStringList{"audio"};
        QTest::newRow("audio stays on for any text but false") << false
                                                              << QStringList{"audio_import_enabled=0",
                                                                             "import_youtube_enabled=false",
                                                                             "import_document_enabled=true"}
                                                              << QStringList{"audio", "document"};
    }
    void importSources()
    {
        QFETCH(bool, builtIn);
        QFETCH(QStringList, record);
        QFETCH(QStringList, expected);
        QMap<QString, QString> texts;
        // Splits at the first "=": the first call takes what stands before it, the second
        // everything after it. "import_document_enabled=true" gives that key and the value "true".
        for (const QString &pair : record)
            texts.insert(pair.section('=', 0, 0), pair.section('=', 1));
        // For a built-in row the record is ignored, so the texts gathered above have no effect
        // there.
        const AppConfig config = builtIn ? AppConfig::defaults() : configFrom(texts);
        QStringList names;
        for (ImportSource source : enabledImportSources(config))
            names << importSourceName(source);
        QCOMPARE(names, expected);
    }

    void acceptedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("videoOn");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("mime");

        // The ending is compared without regard to case, as the MP3 and M4V rows show.
        QTest::newRow("Talk.MP3") << "Talk.MP3" << false << true << "audio/mpeg";
        // The MIME type is expected for refused names too. With no known ending it falls back to
        // audio/mpeg, so it must not be taken as a sign that the name is accepted.
        QTest::newRow("no dot") << "notes" << false << false << "audio/mpeg";
        QTest::newRow("mkv") << "clip.mkv" << true << false << "audio/mpeg";
        // Only the acceptance depends on the video switch; the type is audio/mp4 either way.
        QTest::newRow("mov with video off") << "clip.mov" << false << false << "audio/mp4";
        QTest::newRow("mov with video on") << "clip.mov" << true << true << "audio/mp4";
        QTest::newRow("m4v with video on") << "clip.M4V" << true << true << "audio/mp4";
        QTest::newRow("mp4 is always taken") << "clip.mp4" << false << true << "audio/mp4";
        QTest::newRow("m4a") << "voice.m4a" << false << true << "audio/mp4";
        // The ending starts at the last dot, so "a.b.wav" counts as wav.
        QTest::newRow("wav") << "a.b.wav" << false << true << "audio/wav";
        QTest::newRow("aac") << "a.aac" << false << true << "audio/aac";
        QTest::newRow("flac") << "a.flac" << false << true << "audio/flac";
        QTest::newRow("ogg") << "a.ogg" << false << true << "audio/ogg";
        QTest::newRow("webm") << "a.webm" << false << true << "audio/webm";
        QTest::newRow("trailing dot") << "a." << true << false << "audio/mpeg";
        // The rule sees only the name, not the content, so the last ending wins over the "txt"
        // before it.
        QTest::newRow("text named m4a is taken by name") << "notes.txt.m4a" << false << true << "audio/mp4";
    }
    void acceptedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, videoOn);
        QFETCH(bool, accepted);
        QFETCH(QString, mime);
        QCOMPARE(isAcceptedName(name, videoOn), accepted);
        QCOMPARE(mimeTypeFor(name), mime);
    }

    void sizeCheck_data()
    {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("problem");

        QTest::newRow("60 MB at limit 50") << QStringList() << 60 * MiB << 600.0
                                          << "This file is too large to import (60 MB). The limit is 50 MB.";
        // 50 * 1024 * 1024 is 52,428,800, so the limit itself still passes and the first refused
        // size is one byte more.
        QTest::newRow("exactly 52,428,800 bytes passes") << QStringList() << qint64(52428800) << 600.0 << QString();
        // The size in the message is rounded: 52,428,801 bytes are 50.000001 MB and read as 50, so
        // the message names the same number twice.
        QTest::newRow("one byte more") << QStringList() << qint64(52428801) << 600.0
                                      << "This file is too large to import (50 MB). The limit is 50 MB.";
        // With shrinking on, the length decides instead of the size: 9000 s are 150 min, more than
        // 138, and the message asks for a trim.
        QTest::newRow("138 min with shrinking")
            << QStringList{"import_shrink_enabled=true"} << 300 * MiB << 9000.0
            << "This file is too long to upload in one go. Trim it to under 138 min and try again.";
        // 1800 s are 30 min, well under 138, so a file of 60 MB passes although the limit is 50.
        QTest::newRow("shrinking brings it under the ceiling")
            << QStringList{"import_shrink_enabled=true"} << 60 * MiB << 1800.0 << QString();
        // Without the worker the configured limit is capped: the smaller of 200 and 80 applies,
        // and the message names 80. With the worker, in the next row, the full 200 counts and 100
        // MB pass.
        QTest::newRow("limit 200 held to a ceiling of 80")
            << QStringList{"audio_import_max_mb=200"} << 100 * MiB << 600.0
            << "This file is too large to import (100 MB). The limit is 80 MB.";
        QTest::newRow("limit 200 with the worker")
            << QStringList{"audio_import_max_mb=200", "import_split_via_worker=true"} << 100 * MiB << 600.0 << QString();
    }
    void sizeCheck()
    {
        QFETCH(QStringList, record);
        QFETCH(qint64, bytes);
        QFETCH(double, seconds);
        QFETCH(QString, problem);
        QMap<QString, QString> texts;
        for (const QString &pair : record)
            texts.insert(pair.section('=', 0, 0), pair.section('=', 1));
        // No problem comes back as an empty optional, which value_or turns into the empty text
        // that passing rows expect.
        const std::optional<QString> found = sizeProblem(configFrom(texts), bytes, seconds);
        QCOMPARE(found.value_or(QString()), problem);
    }

    void ceilings_data()
    {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<int>("ceiling");
        QTest::addColumn<int>("videoAudioLimit");

        QTest::newRow("defaults") << QStringList() << 50 << 50;
        // The cap of 80 holds for both values as long as neither the worker nor shrinking is on.
        QTest::newRow("limit 200") << QStringList{"audio_import_max_mb=200"} << 80 << 80;
        QTest::newRow("limit 200 with the worker")
            << QStringList{"audio_import_max_mb=200", "import_split_via_worker=true"} << 200 << 200;
        // Shrinking raises only the limit for audio taken from a video, to 2048; the upload
        // ceiling stays at 80.
        QTest::newRow("shrinking lifts the video audio limit")
            << QStringList{"audio_import_max_mb=200", "import_shrink_enabled=true"} << 80 << 2048;
        // The 2048 is a floor and not a cap: the larger of 3000 and 2048 is used, so turning
        // shrinking on does not lower a limit.
        QTest::newRow("a ceiling above 2048 stays")
            << QStringList{"audio_import_max_mb=3000", "import_split_via_worker=true", "import_shrink_enabled=true"}
            << 3000 << 3000;
    }
    void ceilings()
    {
        QFETCH(QStringList, record);
        QFETCH(int, ceiling);
        QFETCH(int, videoAudioLimit);
        QMap<QString, QString> texts;
        for (const QString &pair : record)
            texts.insert(pair.section('=', 0, 0), pair.section('=', 1));
        const AppConfig config = configFrom(texts);
        QCOMPARE(uploadCeilingMb(config), ceiling);
        QCOMPARE(videoAudioLimitMb(config), videoAudioLimit);
    }

    void sourceLimit_data()
    {
        QTest::addColumn<int>("mb");
        QTest::addColumn<QString>("text");
        // From 1024 MB on the text changes to GB, and a whole number loses its decimal: 4096 /
        // 1024 gives "4 GB", 1536 / 1024 gives "1.5 GB".
        QTest::newRow("default") << 4096 << "4 GB";
        QTest::newRow("1.5 GB") << 1536 << "1.5 GB";
        QTest::newRow("800 MB") << 800 << "800 MB";
        QTest::newRow("1 GB") << 1024 << "1 GB";
    }
    void sourceLimit()
    {
        QFETCH(int, mb);
        QFETCH(QString, text);
        QCOMPARE(sourceLimitText(mb), text);
    }

    void exportHints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("meetingHint");
        // Eight digits after "video" are recognised as a meeting export, while the five of
        // "video12345" are not.
        QTest::newRow("video and eight digits") << "video20240101.mp4" << true;
        QTest::newRow("ZOOM_7.MP4") << "ZOOM_7.MP4" << true;
        QTest::newRow("five digits") << "video12345.mp4" << false;
        // The ending matters as well: the hint is expected for mp4 names, not for this mov.
        QTest::newRow("a mov") << "meeting.mov" << false;
        // The pattern must match from the start of the name, so a prefix rules it out.
        QTest::newRow("prefix before the pattern") << "my_zoom_1.mp4" << false;
    }
    void exportHints()
    {
        QFETCH(QString, name);
        QFETCH(bool, meetingHint);
        QCOMPARE(exportHintFor(name).startsWith(QStringLiteral("Recorded in Zoom?")), meetingHint);
    }

    void videoFailures_data()
    {
        // The enum travels as an int, since no metatype is declared for it here, and is cast back
        // before the call.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("messageStart");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<QString>("reason");
        // Three failures share this message, and only the reason code tells them apart. The
        // apostrophe is the curly one; a straight one would make startsWith fail.
        const QString unreadable = QStringLiteral("We couldn’t read the audio in this video.");
        QTest::newRow("unreadable") << int(VideoExtractFailure::containerUnreadable) << unreadable << true
                                    << "container_unreadable";
        QTest::newRow("no sound") << int(VideoExtractFailure::noAudioTrack) << "This video has no sound" << false
                                  << "no_audio_track";
        QTest::newRow("codec") << int(VideoExtractFailure::codecNotSupported) << unreadable << true << "codec_not_aac";
        // The call below passes 90 MiB plus one byte, and this message rounds up to 91. The size
        // check earlier rounds to the nearest instead, so the two must not share one rounding
        // rule.
        QTest::newRow("audio too large") << int(VideoExtractFailure::audioTooLarge)
                                         << "The audio in this video is 91 MB — over the 50 MB limit." << false
                                         << "audio_too_large";
        // The 4 GB come from the default configuration, where 4096 MB is the source limit.
        QTest::newRow("source too large") << int(VideoExtractFailure::sourceTooLarge)
                                          << "This video is too big to open here (over 4 GB)." << true
                                          << "source_too_large";
        QTest::newRow("no space") << int(VideoExtractFailure::noSpace) << "Not enough free space" << false << "no_space";
        QTest::newRow("interrupted") << int(VideoExtractFailure::interrupted) << "Getting the audio stopped" << false
                                     << "interrupted";
        QTest::newRow("verify") << int(VideoExtractFailure::verifyFailed) << unreadable << true << "verify_failed";
    }
    void videoFailures()
    {
        QFETCH(int, failure);
        QFETCH(QString, messageStart);
        QFETCH(bool, hint);
        QFETCH(QString, reason);
        // All rows get the same name and size; the size shows in the checked text only for
        // audioTooLarge.
        const VideoFailureReport report = videoFailureReport(VideoExtractFailure(failure), AppConfig::defaults(),
                                                             QStringLiteral("clip.mov"), 90 * MiB + 1);
        QVERIFY2(report.message.startsWith(messageStart), qPrintable(report.message));
        QCOMPARE(report.hint.has_value(), hint);
        QCOMPARE(report.reason, reason);
    }

    void texts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("notes");
        // The number of decimals is chosen before rounding. 9.96 is below 10, so megabytesText
        // keeps one decimal and gives "10.0", while 12.3 gets none and gives "12".
        QTest::newRow("9.96 MiB") << qint64(9.96 * MiB) << "10.0 MB" << "10.0";
        QTest::newRow("12.3 MiB") << qint64(12.3 * MiB) << "12.3 MB" << "12";
        QTest::newRow("7.4 MiB") << qint64(7.4 * MiB) << "7.4 MB" << "7.4";
        // Below one MiB the card changes to KB, but the other text stays in MB: 812 / 1024 is
        // 0.79, shown as 0.8.
        QTest::newRow("812 KB") << qint64(812 * 1024) << "812 KB" << "0.8";
        // The unit too is chosen before rounding: 1,048,575 bytes are still KB, and 1023.999
        // rounds to 1024 instead of turning into "1.0 MB".
        QTest::newRow("just under one MB") << MiB - 1 << "1024 KB" << "1.0";
    }
    void texts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, card);
        QFETCH(QString, notes);
        QCOMPARE(sizeText(bytes), card);
        QCOMPARE(megabytesText(bytes), notes);
    }

    void lengths_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("45 s") << 45.0 << "45s";
        QTest::newRow("185 s") << 185.0 << "3m 5s";
        // 3723 is 3600 + 2 * 60 + 3.
        QTest::newRow("3,723 s") << 3723.0 << "1h 2m 3s";
        // Rounding comes first: 179.6 becomes 180 and splits into 3 min 0 s. Splitting first would
        // leave 2 min 59.6 s, which would read "2m 60s".
        QTest::newRow("179.6 s rounds before splitting") << 179.6 << "3m 0s";
        QTest::newRow("59.6 s") << 59.6 << "1m 0s";
        // Zero parts below the largest unit are written out, so an hour keeps its minutes and
        // seconds.
        QTest::newRow("an hour exactly") << 3600.0 << "1h 0m 0s";
    }
    void lengths()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(lengthText(seconds), text);
    }

    void openedWithApp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("taken");
        QTest::newRow("nothing after the program") << QStringList{"corvella"} << QString();
        QTest::newRow("a document is not taken") << QStringList{"corvella", "notes.txt"} << QString();
        // The name would be accepted, but the test does not create this file, so its absence alone
        // makes the rule refuse it.
        QTest::newRow("a missing file") << QStringList{"corvella", "gone.wav"} << QString();
        QTest::newRow("an option") << QStringList{"corvella", "--verbose"} << QString();
        // Arguments are tried in order: the document is skipped, and talk.WAV wins over the
        // equally acceptable clip.mov behind it.
        QTest::newRow("the first audio file") << QStringList{"corvella", "notes.txt", "talk.WAV", "clip.mov"}
                                              << "talk.WAV";
        QTest::newRow("a video") << QStringList{"corvella", "clip.mov"} << "clip.mov";
        // "url:" is a mark of this test. The folder is not known until the test runs, so the real
        // file: URL is built there.
        QTest::newRow("a file: URL") << QStringList{"corvella", "url:talk.WAV"} << "talk.WAV";
        QTest::newRow("a file: URL of a document") << QStringList{"corvella", "url:notes.txt"} << QString();
    }
    void openedWithApp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, taken);
        QTemporaryDir folder;
        // The files are left empty, so a name with the right ending and an existing file are
        // enough to be taken.
        for (const char *name : {"notes.txt", "talk.WAV", "clip.mov"}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The first argument is the program itself and is passed on without a folder.
        QStringList args{arguments.first()};
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const QString argument = arguments.at(i);
            if (argument.startsWith('-'))
                args << argument;
            else if (argument.startsWith(QLatin1String("url:")))
                args << QUrl::fromLocalFile(folder.filePath(argument.mid(4))).toString();
            else
                args << folder.filePath(argument);
        }
        const std::optional<QString> found = fileOpenedWithApp(args);
        // The result is compared as a plain path, so a file: URL has to come back converted to a
        // local one.
        QCOMPARE(found.value_or(QString()), taken.isEmpty() ? QString() : folder.filePath(taken));
    }
};

QTEST_GUILESS_MAIN(TestImportIntakeRules)
#include "tst_import_intake_rules.moc"
