// The decisions of a video's audio extraction that need no FFmpeg run: reading the probe, telling video from
// cover art, the plan and its size estimate, the verification of a copy and the reading of a failed run's log.
#include "domain/audio/video/video_audio_extractor.h"
#include "domain/audio/video/video_extract_plan.h"
#include "domain/audio/video/video_probe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// A probe as FFprobe writes it, from compact JSON of the streams and the format.
VideoProbe probeFrom(const QByteArray &json)
{
    // QJsonDocument::fromJson gives a null document for malformed text, so isObject() catches both
    // a syntax error and a fixture whose top level is an array.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // The helper returns a value, so the QVERIFY macros, which return void, cannot be used here. A
    // broken fixture aborts the whole run and prints its text instead of failing one row.
    if (!document.isObject())
        qFatal("bad probe fixture: %s", json.constData());
    return VideoProbe::fromJson(document.object());
}

// A fragment, not a whole document: one "format" member without the outer braces, to be passed to
// probeJson. Its 600 s is the length the plan rows expect when an audio stream states none of its
// own.
const QByteArray kMp4 = R"("format":{"format_name":"mov,mp4,m4a,3gp,3g2,mj2","duration":"600.000000"})";
const QByteArray kWebm = R"("format":{"format_name":"matroska,webm","duration":"30.000000"})";
const QByteArray kH264 = R"({"index":0,"codec_type":"video","codec_name":"h264"})";

// Joins the fragments into one probe. The streams are objects separated by commas with no trailing
// comma, and an empty string gives an empty array; the format must be a complete "format" member.
QByteArray probeJson(const QByteArray &streams, const QByteArray &format)
{
    return "{\"streams\":[" + streams + "]," + format + "}";
}

// A plan holding what the verification rows vary: the codec and the expected length. The muxer,
// extension and MIME type keep their defaults, so this plan suits the verification tests and not
// the ones that check the chosen container.
VideoExtractPlan planFor(const QString &codec, double expectedSeconds)
{
    VideoExtractPlan plan;
    // The copy's stream from audioStream has index 0 while the plan has 1. Rows that expect no
    // failure therefore also show that source and copy indices need not agree.
    plan.stream.index = 1;
    plan.stream.codecType = QStringLiteral("audio");
    plan.stream.codecName = codec;
    plan.expectedDurationSeconds = expectedSeconds;
    return plan;
}

// The single audio stream of a finished copy. Passing std::nullopt for the length means the stream
// states none, which differs from a stated length of 0.
ProbedStream audioStream(const QString &codec, std::optional<double> seconds)
{
    ProbedStream stream;
    stream.index = 0;
    stream.codecType = QStringLiteral("audio");
    stream.codecName = codec;
    stream.durationSeconds = seconds;
    return stream;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies rows
// to the slot of the same name without the suffix. Renaming one of a pair without the other leaves
// the test without its rows. Column names and types must match the QFETCH lines exactly.
class TestVideoExtractRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mayContainVideoGoesByTheExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("video");
        // Together with a.M4v below, this pins that upper and lower case are treated alike.
        QTest::newRow("upper-case MOV") << "/media/Clip.MOV" << true;
        QTest::newRow("no extension") << "/media/clip" << false;
        QTest::newRow("mp4") << "a.mp4" << true;
        QTest::newRow("m4v") << "a.M4v" << true;
        QTest::newRow("webm") << "talk.webm" << true;
        QTest::newRow("audio file") << "memo.m4a" << false;
        // The name test answers false here, yet the planner does accept a matroska container once
        // it has been probed; see the row with opus and aac in the plan test.
        QTest::newRow("matroska is not looked at by name") << "film.mkv" << false;
        // The last dot of the whole path belongs to the folder, so the extension has to be taken
        // from the file name alone. Cutting at the last dot of the path would give "mp4/clip".
        QTest::newRow("dot only in a folder name") << "/media/take.mp4/clip" << false;
        QTest::newRow("ends with a dot") << "clip." << false;
    }
    void mayContainVideoGoesByTheExtension()
    {
        QFETCH(QString, path);
        QFETCH(bool, video);
        QCOMPARE(mayContainVideo(path), video);
    }

    void streamsAreReadFromTheProbe_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("codecType");
        QTest::addColumn<QString>("codecName");
        QTest::addColumn<bool>("attachedPicture");
        QTest::addColumn<double>("seconds");
        // The column is qint64, and Qt Test does not convert between a row's value and its column.
        // That is why each row wraps the number in qint64(...).
        QTest::addColumn<qint64>("bitRate");
        // -1 stands for none in the last two columns; "<none>" for a missing codec name.
        QTest::newRow("full audio stream")
            << QByteArray(R"({"index":1,"codec_type":"audio","codec_name":"aac","duration":"59.98","bit_rate":"128000"})")
            << 1 << "audio" << "aac" << false << 59.98 << qint64(128000);
        // An empty object must still read without error: index -1, an empty codec type, and no
        // value for codec name, length and bit rate.
        QTest::newRow("nothing given") << QByteArray("{}") << -1 << "" << "<none>" << false << -1.0 << qint64(-1);
        // FFprobe writes these numbers as strings. Text that does not parse must read as no value;
        // a 0 would pass for a real measurement in the size estimate.
        QTest::newRow("numbers that are not numbers")
            << QByteArray(R"({"index":0,"codec_type":"audio","codec_name":"opus","duration":"N/A","bit_rate":"x"})")
            << 0 << "audio" << "opus" << false << -1.0 << qint64(-1);
        QTest::newRow("attached picture")
            << QByteArray(R"({"index":2,"codec_type":"video","codec_name":"png","disposition":{"attached_pic":1}})")
            << 2 << "video" << "png" << true << -1.0 << qint64(-1);
        QTest::newRow("disposition without a picture")
            << QByteArray(R"({"index":0,"codec_type":"video","codec_name":"h264","disposition":{"attached_pic":0}})")
            << 0 << "video" << "h264" << false << -1.0 << qint64(-1);
        // A value of the wrong JSON type counts as no disposition, so the bare 1 is not mistaken
        // for the attached_pic flag.
        QTest::newRow("disposition that is not an object")
            << QByteArray(R"({"index":0,"codec_type":"video","codec_name":"h264","disposition":1})")
            << 0 << "video" << "h264" << false << -1.0 << qint64(-1);
    }
    void streamsAreReadFromTheProbe()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, index);
        QFETCH(QString, codecType);
        QFETCH(QString, codecName);
        QFETCH(bool, attachedPicture);
        QFETCH(double, seconds);
        QFETCH(qint64, bitRate);
        const ProbedStream read = ProbedStream::fromJson(QJsonDocument::fromJson(stream).object());
        QCOMPARE(read.index, index);
        QCOMPARE(read.codecType, codecType);
        // The placeholder keeps a missing codec name apart from an empty one, which a plain
        // QString() fallback would merge.
        QCOMPARE(read.codecName.value_or(QStringLiteral("<none>")), codecName);
        QCOMPARE(read.isAttachedPicture, attachedPicture);
        // No real length or bit rate is negative, so -1 cannot hide a value that was read by
        // mistake.
        QCOMPARE(read.durationSeconds.value_or(-1.0), seconds);
        QCOMPARE(read.bitRate.value_or(-1), bitRate);
    }

    void theContainerIsReadFromTheProbe()
    {
        const VideoProbe probe = probeFrom(probeJson(kH264, kMp4));
        QCOMPARE(probe.formatName, std::optional<QString>(QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2")));
        QCOMPARE(probe.durationSeconds, std::optional<double>(600.0));
        QCOMPARE(probe.streams.size(), 1);
        // A probe with an empty format and no "streams" key is read as an empty result rather than
        // rejected. Refusing it is left to the planner, as its row without streams shows.
        const VideoProbe bare = probeFrom(R"({"format":{}})");
        QVERIFY(!bare.formatName);
        QVERIFY(!bare.durationSeconds);
        QVERIFY(bare.streams.isEmpty());
    }

    void coverArtIsNotVideo_data()
    {
        QTest::addColumn<QByteArray>("streams");
        QTest::addColumn<bool>("video");
        const QByteArray aac = R"({"index":1,"codec_type":"audio","codec_name":"aac"})";
        QTest::newRow("moving picture") << kH264 + "," + aac << true;
        QTest::newRow("audio only") << aac << false;
        // This stream has no disposition, so the codec name alone must mark it as a still picture.
        QTest::newRow("mjpeg cover") << R"({"index":0,"codec_type":"video","codec_name":"mjpeg"},)" + aac << false;
        QTest::newRow("png cover") << R"({"index":0,"codec_type":"video","codec_name":"png"},)" + aac << false;
        // A bare string literal streamed into a row is stored as a QString, which would not match
        // the QByteArray column. The rows built with + are already QByteArray.
        QTest::newRow("gif") << QByteArray(R"({"index":0,"codec_type":"video","codec_name":"gif"})") << false;
        QTest::newRow("bmp") << QByteArray(R"({"index":0,"codec_type":"video","codec_name":"bmp"})") << false;
        // The opposite case to the mjpeg row: the codec is a video codec, and only the
        // attached_pic flag makes it cover art.
        QTest::newRow("attached picture of a video codec")
            << R"({"index":0,"codec_type":"video","codec_name":"h264","disposition":{"attached_pic":1}},)" + aac
            << false;
        // A stream of type video with an unknown codec counts as video; only a known picture codec
        // or the flag excludes it.
        QTest::newRow("video without a codec name") << QByteArray(R"({"index":0,"codec_type":"video"})") << true;
        // The cover comes first, so the search must go on past it: one real video stream is
        // enough.
        QTest::newRow("cover beside real video")
            << R"({"index":0,"codec_type":"video","codec_name":"mjpeg"},)" + kH264 << true;
    }
    void coverArtIsNotVideo()
    {
        QFETCH(QByteArray, streams);
        QFETCH(bool, video);
        QCOMPARE(probeFrom(probeJson(streams, kMp4)).hasVideo(), video);
    }

    void thePlanChoosesTheStreamAndContainer_data()
    {
        QTest::addColumn<QByteArray>("probe");
        QTest::addColumn<int>("limitMiB");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<qint64>("audioBytes");
        QTest::addColumn<int>("streamIndex");
        QTest::addColumn<QString>("muxer");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<double>("expectedSeconds");
        const QByteArray aac600 =
            R"({"index":1,"codec_type":"audio","codec_name":"aac","duration":"600.0","bit_rate":"128000"})";
        const QByteArray opus = R"({"index":1,"codec_type":"audio","codec_name":"opus","duration":"30.0"})";
        // A refusal fills the first three columns; a plan the rest.
        QTest::newRow("no streams") << probeJson("", kMp4) << 100 << "container_unreadable" << "" << qint64(-1)
                                    << -1 << "" << "" << "" << 0.0;
        QTest::newRow("no audio") << probeJson(kH264, kMp4) << 100 << "no_audio_track" << "" << qint64(-1) << -1
                                  << "" << "" << "" << 0.0;
        QTest::newRow("mp3 in mp4")
            << probeJson(kH264 + R"(,{"index":1,"codec_type":"audio","codec_name":"mp3"})", kMp4) << 100
            << "codec_not_aac" << "mp3" << qint64(-1) << -1 << "" << "" << "" << 0.0;
        // The same opus stream is accepted in the webm row below. The container decides, and the
        // refusal names the codec in its detail.
        QTest::newRow("opus in mp4 left unused") << probeJson(kH264 + "," + opus, kMp4) << 100 << "codec_not_aac"
                                                 << "opus" << qint64(-1) << -1 << "" << "" << "" << 0.0;
        QTest::newRow("webm with opus") << probeJson(R"({"index":0,"codec_type":"video","codec_name":"vp9"},)" + opus,
                                                     kWebm)
                                        << 100 << "" << "" << qint64(-1) << 1 << "webm" << "webm" << "audio/webm"
                                        << 30.0;
        // Opus comes first, but aac at index 2 wins, and with it the ipod muxer and m4a. Neither
        // stream states a length, so the expected 30 s come from the container.
        QTest::newRow("matroska with opus and aac takes aac")
            << probeJson(kH264 + R"(,{"index":1,"codec_type":"audio","codec_name":"opus"},)"
                             R"({"index":2,"codec_type":"audio","codec_name":"aac"})",
                         kWebm)
            << 100 << "" << "" << qint64(-1) << 2 << "ipod" << "m4a" << "audio/mp4" << 30.0;
        // An unsuitable first stream does not cause a refusal as long as a later one is aac. Of
        // the two aac streams the lower index, 1, is taken.
        QTest::newRow("first aac of two")
            << probeJson(R"({"index":0,"codec_type":"audio","codec_name":"ac3"},)"
                         R"({"index":1,"codec_type":"audio","codec_name":"aac"},)"
                         R"({"index":2,"codec_type":"audio","codec_name":"aac"})",
                         kMp4)
            << 100 << "" << "" << qint64(-1) << 1 << "ipod" << "m4a" << "audio/mp4" << 600.0;
        // 128,000 bit/s for 600 s is 9,600,000 bytes, or 10,080,000 with the margin. The limit of
        // 10 MiB is 10,485,760 bytes, so the plan stands.
        QTest::newRow("estimate within 10 MiB") << probeJson(kH264 + "," + aac600, kMp4) << 10 << "" << ""
                                                << qint64(-1) << 1 << "ipod" << "m4a" << "audio/mp4" << 600.0;
        // The same 10,080,000 bytes exceed 9 MiB, which is 9,437,184. The refusal carries the
        // estimate in audioBytes.
        QTest::newRow("estimate over 9 MiB") << probeJson(kH264 + "," + aac600, kMp4) << 9 << "audio_too_large" << ""
                                             << qint64(10'080'000) << -1 << "" << "" << "" << 0.0;
        // The stream gives only a bit rate. Reaching the same 10,080,000 bytes needs the
        // container's 600 s.
        QTest::newRow("container duration when the stream has none")
            << probeJson(R"({"index":0,"codec_type":"audio","codec_name":"aac","bit_rate":"128000"})", kMp4) << 9
            << "audio_too_large" << "" << qint64(10'080'000) << -1 << "" << "" << "" << 0.0;
        // A limit of 0 MiB would refuse any estimate above zero, so a plan here proves that no
        // size was assumed for the unknown bit rate.
        QTest::newRow("unknown bit rate is not estimated")
            << probeJson(R"({"index":0,"codec_type":"audio","codec_name":"aac","duration":"600.0"})", kMp4) << 0
            << "" << "" << qint64(-1) << 0 << "ipod" << "m4a" << "audio/mp4" << 600.0;
        // Neither stream nor container states a length. The plan carries 0.0, which the
        // verification takes to mean that no length was expected.
        QTest::newRow("unknown duration")
            << probeJson(R"({"index":0,"codec_type":"audio","codec_name":"aac","bit_rate":"128000"})",
                         R"("format":{"format_name":"mov,mp4,m4a,3gp,3g2,mj2"})")
            << 0 << "" << "" << qint64(-1) << 0 << "ipod" << "m4a" << "audio/mp4" << 0.0;
    }
    void thePlanChoosesTheStreamAndContainer()
    {
        QFETCH(QByteArray, probe);
        QFETCH(int, limitMiB);
        QFETCH(QString, failure);
        QFETCH(QString, detail);
        QFETCH(qint64, audioBytes);
        QFETCH(int, streamIndex);
        QFETCH(QString, muxer);
        QFETCH(QString, extension);
        QFETCH(QString, mimeType);
        QFETCH(double, expectedSeconds);
        try {
            const VideoExtractPlan plan = planVideoExtraction(probeFrom(probe), limitMiB);
            // Planning either returns or throws, and both ways are checked. Without this line a
            // row that expects a refusal would only fail on a less telling comparison below.
            QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("planned instead of ") + failure));
            QCOMPARE(plan.stream.index, streamIndex);
            QCOMPARE(plan.muxer, muxer);
            QCOMPARE(plan.extension, extension);
            QCOMPARE(plan.mimeType, mimeType);
            QCOMPARE(plan.expectedDurationSeconds, expectedSeconds);
        } catch (const VideoExtractException &error) {
            // A row that expects a plan has an empty failure, so an unexpected exception fails
            // here and shows its code.
            QCOMPARE(videoExtractFailureCode(error.failure()), failure);
            QCOMPARE(error.detail().value_or(QString()), detail);
            QCOMPARE(error.audioBytes().value_or(-1), audioBytes);
        }
    }

    void theEstimateCarriesAFivePercentMargin_data()
    {
        QTest::addColumn<qint64>("bitRate");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("128 kbit/s for 10 minutes") << qint64(128'000) << 600.0 << qint64(10'080'000);
        QTest::newRow("one second at 8 kbit/s") << qint64(8000) << 1.0 << qint64(1050);
        // 100 bit/s is 12.5 bytes, or 13.125 with the margin, giving 13. The next row has 7.5
        // bytes, or 7.875, giving 8. Rounding must come after the margin: 12.5 rounded first to 13
        // would end at 14.
        QTest::newRow("rounded down to the nearest byte") << qint64(100) << 1.0 << qint64(13);
        QTest::newRow("rounded up to the nearest byte") << qint64(60) << 1.0 << qint64(8);
        QTest::newRow("no duration") << qint64(128'000) << 0.0 << qint64(0);
        // An unknown rate gives 0 bytes, which fits the plan rows that pass under a limit of 0
        // MiB.
        QTest::newRow("no bit rate") << qint64(-1) << 600.0 << qint64(0);
    }
    void theEstimateCarriesAFivePercentMargin()
    {
        QFETCH(qint64, bitRate);
        QFETCH(double, seconds);
        QFETCH(qint64, bytes);
        // The second branch names its type because std::nullopt and a plain qint64 have no common
        // type.
        const std::optional<qint64> rate = bitRate < 0 ? std::nullopt : std::optional<qint64>(bitRate);
        QCOMPARE(estimatedAudioBytes(rate, seconds), bytes);
    }

    // An empty failure means the copy is accepted. Otherwise the text gives the number of audio
    // streams, the measured and the expected length, and the bytes.
    void aCopyIsVerified_data()
    {
        QTest::addColumn<QList<ProbedStream>>("streams");
        QTest::addColumn<bool>("probes");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("failure");
        ProbedStream video;
        video.index = 1;
        video.codecType = QStringLiteral("video");
        video.codecName = QStringLiteral("h264");
        const qint64 some = 1000;
        // The four length rows around here fit a tolerance of 2 s or 2 percent of the expected
        // length, whichever is more: 2 s at 60 s, where 2 percent is only 1.2 s, and 4 s at 200 s.
        QTest::newRow("1.9 s short of 60 s") << QList{audioStream("aac", 58.1)} << true << some << 60.0 << "";
        QTest::newRow("2.1 s short of 60 s")
            << QList{audioStream("aac", 57.9)} << true << some << 60.0 << "tracks=1 dur=57.9/60 bytes=1000";
        QTest::newRow("2.1 s long of 60 s")
            << QList{audioStream("aac", 62.1)} << true << some << 60.0 << "tracks=1 dur=62.1/60 bytes=1000";
        QTest::newRow("3.9 s short of 200 s") << QList{audioStream("aac", 196.1)} << true << some << 200.0 << "";
        QTest::newRow("4.1 s short of 200 s")
            << QList{audioStream("aac", 195.9)} << true << some << 200.0 << "tracks=1 dur=195.9/200 bytes=1000";
        QTest::newRow("two audio streams") << QList{audioStream("aac", 60), audioStream("aac", 60)} << true << some
                                           << 60.0 << "tracks=2 dur=60/60 bytes=1000";
        // The text says tracks=1 although the copy has two streams, since it counts audio only.
        // The leftover video is still a reason to refuse.
        QTest::newRow("video left in") << QList{audioStream("aac", 60), video} << true << some << 60.0
                                       << "tracks=1 dur=60/60 bytes=1000";
        QTest::newRow("another codec") << QList{audioStream("mp3", 60)} << true << some << 60.0
                                       << "tracks=1 dur=60/60 bytes=1000";
        QTest::newRow("no bytes") << QList{audioStream("aac", 60)} << true << qint64(0) << 60.0
                                  << "tracks=1 dur=60/60 bytes=0";
        // Expected and measured are both 0 and so agree, yet the copy is refused: some length must
        // have been measured.
        QTest::newRow("no duration at all") << QList{audioStream("aac", std::nullopt)} << true << some << 0.0
                                            << "tracks=1 dur=0/0 bytes=1000";
        // 3 s against 0 would be outside the tolerance, so an expected length of 0 must switch the
        // comparison off.
        QTest::newRow("any length when none was expected")
            << QList{audioStream("aac", 3)} << true << some << 0.0 << "";
        // The element type is written out because an empty list gives the compiler nothing to
        // deduce it from.
        QTest::newRow("does not probe") << QList<ProbedStream>{} << false << qint64(0) << 60.0
                                        << "tracks=0 dur=0/60 bytes=0";
    }
    void aCopyIsVerified()
    {
        QFETCH(QList<ProbedStream>, streams);
        QFETCH(bool, probes);
        QFETCH(qint64, bytes);
        QFETCH(double, expected);
        QFETCH(QString, failure);
        ExtractedCopy copy;
        // Without this the probe stays unset, which stands for a copy that could not be probed.
        // The probe built here has no container length, so the measured length can come only from
        // the stream.
        if (probes)
            copy.probe = VideoProbe{streams, QStringLiteral("ipod"), std::nullopt};
        copy.bytes = bytes;
        QCOMPARE(copyVerificationFailure(copy, planFor(QStringLiteral("aac"), expected)).value_or(QString()), failure);
    }

    void theCopysLengthFallsBackToTheContainer()
    {
        ExtractedCopy copy;
        copy.probe = VideoProbe{{audioStream("opus", std::nullopt)}, QStringLiteral("matroska,webm"), 29.5};
        copy.bytes = 10;
        QCOMPARE(copy.measuredSeconds(), 29.5);
        // 29.5 s against 30 s is within the tolerance, and opus passes because the plan asked for
        // opus. The codec is compared with the plan, not with a fixed aac.
        QVERIFY(!copyVerificationFailure(copy, planFor(QStringLiteral("opus"), 30)));
        // No audio stream: nothing was measured, whatever the container says.
        copy.probe = VideoProbe{{}, QStringLiteral("matroska,webm"), 29.5};
        QCOMPARE(copy.measuredSeconds(), 0.0);
    }

    void aFailedRunIsClassifiedByItsLog_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("detail");
        // 1000 characters, whose last 400 are exactly the z's. Keeping one more would bring in an
        // a, and keeping one fewer would lose a z.
        const QString longLog = QString(600, u'a') + QString(400, u'z');
        // The phrase is found inside a longer line, and this failure carries no detail.
        // Unrecognised logs become container_unreadable, with the log's end as detail.
        QTest::newRow("disk full") << "[ipod] av_interleaved_write_frame(): No space left on device\n" << "no_space"
                                   << "";
        QTest::newRow("short log kept whole") << "file:x.mp4: Invalid data found when processing input"
                                              << "container_unreadable"
                                              << "file:x.mp4: Invalid data found when processing input";
        QTest::newRow("long log keeps its last 400 characters") << longLog << "container_unreadable"
                                                                << QString(400, u'z');
        QTest::newRow("no log") << "" << "container_unreadable" << "";
    }
    void aFailedRunIsClassifiedByItsLog()
    {
        QFETCH(QString, log);
        QFETCH(QString, failure);
        QFETCH(QString, detail);
        // The exception is returned, not thrown, so it can be inspected directly.
        const VideoExtractException error = failureFromLog(log);
        QCOMPARE(videoExtractFailureCode(error.failure()), failure);
        QCOMPARE(error.detail().value_or(QString()), detail);
    }

    void theExceptionNamesItsCodeAndDetail_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("text");
        // The enumerator's name and its printed code differ here; the text uses the code.
        QTest::newRow("with detail") << int(VideoExtractFailure::codecNotSupported) << "mp3"
                                     << "VideoExtractException(codec_not_aac: mp3)";
        // A missing detail prints as null, while the empty detail in the next row prints nothing
        // after the colon.
        QTest::newRow("without detail") << int(VideoExtractFailure::cancelled) << "<none>"
                                        << "VideoExtractException(cancelled: null)";
        QTest::newRow("empty detail") << int(VideoExtractFailure::containerUnreadable) << ""
                                      << "VideoExtractException(container_unreadable: )";
        QTest::newRow("source too large") << int(VideoExtractFailure::sourceTooLarge) << "<none>"
                                          << "VideoExtractException(source_too_large: null)";
        QTest::newRow("interrupted") << int(VideoExtractFailure::interrupted) << "<none>"
                                     << "VideoExtractException(interrupted: null)";
        QTest::newRow("no space") << int(VideoExtractFailure::noSpace) << "<none>"
                                  << "VideoExtractException(no_space: null)";
        QTest::newRow("verify failed") << int(VideoExtractFailure::verifyFailed) << "tracks=0 dur=0/1 bytes=0"
                                       << "VideoExtractException(verify_failed: tracks=0 dur=0/1 bytes=0)";
        QTest::newRow("too large") << int(VideoExtractFailure::audioTooLarge) << "<none>"
                                   << "VideoExtractException(audio_too_large: null)";
        QTest::newRow("no audio") << int(VideoExtractFailure::noAudioTrack) << "<none>"
                                  << "VideoExtractException(no_audio_track: null)";
    }
    void theExceptionNamesItsCodeAndDetail()
    {
        QFETCH(int, failure);
        QFETCH(QString, detail);
        QFETCH(QString, text);
        // The marker is turned back into no value here, which leaves the empty string free to be a
        // detail of its own.
        const std::optional<QString> given = detail == QLatin1String("<none>") ? std::nullopt : std::optional(detail);
        const VideoExtractException error(VideoExtractFailure(failure), given);
        QCOMPARE(QString::fromStdString(error.what()), text);
    }

    void ownOutputsAreKnownByName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("own");
        QTest::newRow("output") << "/var/cache/app/tmp/import-video-17.m4a" << true;
        QTest::newRow("bare name") << "import-video-1.webm" << true;
        // Lying in the same folder as an output is not enough; the file's own name must match.
        QTest::newRow("someone else's audio") << "/var/cache/app/tmp/video.m4a" << false;
        // The counterpart: a matching folder name must not make a foreign file count as an output.
        QTest::newRow("only the folder is named so") << "/x/import-video-1/clip.m4a" << false;
    }
    void ownOutputsAreKnownByName()
    {
        QFETCH(QString, path);
        QFETCH(bool, own);
        QCOMPARE(VideoAudioExtractor::isOwnOutput(path), own);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file below has to be
// included after the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestVideoExtractRules)
#include "tst_video_extract_rules.moc"
