#include "ffmpeg/ffmpeg_runner.h"
#include "speech/audio_transcriber.h"
#include "speech/text_rules.h"
#include "speech_media.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <optional>
#include <cmath>

using namespace corvella;
using namespace corvella::backend;
namespace media = corvella::test::speech_media;

// The stand-in's recogniser on real speech, bad audio, and the deterministic text rules that stand in for a
// language model.
class TestBackendSpeech : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FfmpegRunner m_runner;
    QList<media::Recording> m_recordings;
    std::optional<double> m_commandLineRate;

    // The command-line recogniser's word error rate over the WAV recordings, measured once.
    std::optional<double> commandLineRate()
    {
        if (!m_commandLineRate) {
            QList<QPair<QString, QString>> theirs;
            for (const media::Recording &recording : std::as_const(m_recordings)) {
                const auto heard = media::commandLineTranscript(recording.path);
                if (!heard)
                    return std::nullopt;
                theirs.append({recording.reference, *heard});
            }
            m_commandLineRate = media::wordErrorRate(theirs);
        }
        return m_commandLineRate;
    }

    TranscriptionOutcome transcribe(const QString &path)
    {
        const std::atomic_bool cancelled{false};
        return AudioTranscriber(&m_runner, SpeechModel::inFolder(SpeechModel::defaultFolder()), nullptr)
            .run(path, QStringLiteral("test"), cancelled);
    }

private slots:
    void initTestCase()
    {
        if (!m_runner.isAvailable())
            QSKIP("ffmpeg and ffprobe are needed: run scripts/install-deps.sh");
        if (!SpeechModel::inFolder(SpeechModel::defaultFolder()).isInstalled())
            QSKIP("the PocketSphinx English model is needed (pocketsphinx-en-us): run scripts/install-deps.sh");
        m_recordings = media::librivoxRecordings();
        if (m_recordings.isEmpty())
            QSKIP("the librivox recordings of pocketsphinx-testdata are needed: run scripts/install-deps.sh");
    }

    // Our recogniser hears the recordings about as well as the command-line recogniser does with the same
    // model on the WAV files; compressed copies may lose a little more.
    void recognitionMatchesTheCommandLineRecogniser_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("encoding");
        QTest::addColumn<double>("margin");
        QTest::newRow("wav") << "wav" << QStringList() << 0.05;
        QTest::newRow("aac") << "m4a" << QStringList{"-c:a", "aac", "-b:a", "64k"} << 0.10;
        QTest::newRow("mp3") << "mp3" << QStringList{"-c:a", "libmp3lame", "-b:a", "64k"} << 0.10;
    }

    void recognitionMatchesTheCommandLineRecogniser()
    {
        QFETCH(QString, extension);
        QFETCH(QStringList, encoding);
        QFETCH(double, margin);
        if (!media::hasProgram(QStringLiteral("pocketsphinx_continuous")))
            QSKIP("pocketsphinx_continuous (package pocketsphinx) is needed: run scripts/install-deps.sh");
        const std::optional<double> theirRate = commandLineRate();
        QVERIFY2(theirRate, "pocketsphinx_continuous failed");
        QList<QPair<QString, QString>> ours;
        for (const media::Recording &recording : std::as_const(m_recordings)) {
            QString input = recording.path;
            if (extension != QLatin1String("wav")) {
                input = m_dir.filePath(QFileInfo(recording.path).completeBaseName() + QLatin1Char('.') + extension);
                QVERIFY(media::convert(recording.path, input, encoding));
            }
            const TranscriptionOutcome outcome = transcribe(input);
            QCOMPARE(outcome.kind, TranscriptionOutcome::Kind::Completed);
            ours.append({recording.reference, outcome.transcript()});
        }
        const double ourRate = media::wordErrorRate(ours);
        qInfo("word error rate: ours %.3f, command line %.3f", ourRate, *theirRate);
        QVERIFY2(ourRate <= *theirRate + margin, qPrintable(QStringLiteral("ours %1 vs %2").arg(ourRate).arg(*theirRate)));
    }

    // Each utterance is one segment, in order, within the audio, and the transcript joins them; also from a
    // decoder that has heard a stream before, as a worker's has after its first job.
    void segmentsFollowTheUtterances()
    {
        const QString joined = m_dir.filePath(QStringLiteral("joined.wav"));
        QVERIFY(media::joinedRecordings(joined));
        // Any stream heard before leaves the decoder as a worker's is after a job; the shortest recording is
        // the cheapest such stream, and an offset or state it left behind still shows in the checks below.
        const auto shortest = std::min_element(m_recordings.cbegin(), m_recordings.cend(), [](const media::Recording &a, const media::Recording &b) {
            return QFileInfo(a.path).size() < QFileInfo(b.path).size();
        });
        QCOMPARE(transcribe(shortest->path).kind, TranscriptionOutcome::Kind::Completed);
        const TranscriptionOutcome outcome = transcribe(joined);
        QCOMPARE(outcome.kind, TranscriptionOutcome::Kind::Completed);
        QVERIFY(outcome.utterances.size() >= 2);
        QStringList texts;
        qint64 previousEnd = 0;
        for (const Utterance &utterance : outcome.utterances) {
            QVERIFY(utterance.startMs >= previousEnd);
            QVERIFY(utterance.endMs > utterance.startMs);
            QVERIFY(!utterance.text.contains(QLatin1Char('<')) && !utterance.text.contains(QLatin1Char('[')));
            previousEnd = utterance.endMs;
            texts << utterance.text;
        }
        QVERIFY(previousEnd <= 26000);
        QCOMPARE(outcome.transcript(), texts.join(QLatin1Char(' ')));
    }

    // A worker's decoder hears every stream as its first: a stream heard before (here the same speech much
    // quieter, which moves both the noise level the voice detection measures and the cepstral mean) changes
    // neither the utterances of the next nor their times.
    void streamsDoNotDependOnTheOnesBefore()
    {
        const QString joined = m_dir.filePath(QStringLiteral("heard-alone.wav"));
        const QString quiet = m_dir.filePath(QStringLiteral("heard-quiet.wav"));
        QVERIFY(media::joinedRecordings(joined));
        QVERIFY(media::convert(joined, quiet, {"-af", "volume=-30dB"}));
        const TranscriptionOutcome first = transcribe(joined);
        QCOMPARE(first.kind, TranscriptionOutcome::Kind::Completed);
        QVERIFY(first.utterances.size() >= 2);
        QCOMPARE(transcribe(quiet).kind, TranscriptionOutcome::Kind::Completed);
        const TranscriptionOutcome again = transcribe(joined);
        QCOMPARE(again.kind, TranscriptionOutcome::Kind::Completed);
        QCOMPARE(again.utterances.size(), first.utterances.size());
        for (qsizetype i = 0; i < first.utterances.size(); ++i) {
            QCOMPARE(again.utterances.at(i).text, first.utterances.at(i).text);
            QCOMPARE(again.utterances.at(i).startMs, first.utterances.at(i).startMs);
            QCOMPARE(again.utterances.at(i).endMs, first.utterances.at(i).endMs);
        }
    }

    void audioWithoutWords_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<TranscriptionOutcome::Kind>("outcome");
        QTest::newRow("silence") << "silence" << TranscriptionOutcome::Kind::Completed;
        QTest::newRow("zero bytes") << "zero" << TranscriptionOutcome::Kind::BadAudio;
        QTest::newRow("truncated aac") << "truncated" << TranscriptionOutcome::Kind::BadAudio;
        QTest::newRow("not audio") << "noise bytes" << TranscriptionOutcome::Kind::BadAudio;
    }

    void audioWithoutWords()
    {
        QFETCH(QString, kind);
        QFETCH(TranscriptionOutcome::Kind, outcome);
        const QString path = m_dir.filePath(kind + QStringLiteral(".m4a"));
        QFile file(path);
        if (kind == QLatin1String("silence")) {
            QVERIFY(media::silence(path + QStringLiteral(".wav"), 5));
            QVERIFY(QFile::rename(path + QStringLiteral(".wav"), path));
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("truncated")) {
            QVERIFY(media::convert(m_recordings.first().path, path, {"-c:a", "aac"}));
            QVERIFY(file.resize(file.size() / 2));
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray bytes(4096, '\0');
            for (qsizetype i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 7919) % 251);
            file.write(bytes);
        }
        file.close();
        const TranscriptionOutcome result = transcribe(path);
        QCOMPARE(result.kind, outcome);
        QVERIFY(result.transcript().isEmpty());
        if (outcome == TranscriptionOutcome::Kind::BadAudio) {
            QVERIFY(!result.detail.isEmpty());
            QVERIFY(!result.detail.contains(m_dir.path()));
        }
    }

    // A playlist naming a recording on this machine is bad audio: the recording's words never come back,
    // though the recording itself is heard.
    void playlistsAreNotFollowed()
    {
        // GIVEN a recording the recogniser hears, and a playlist that names it behind a line that is not UTF-8
        const QString outside = m_dir.filePath(QStringLiteral("outside.aac"));
        QVERIFY(media::convert(m_recordings.first().path, outside, {"-c:a", "aac"}));
        const TranscriptionOutcome heard = transcribe(outside);
        QCOMPARE(heard.kind, TranscriptionOutcome::Kind::Completed);
        QVERIFY(!heard.transcript().isEmpty());
        const QString playlist = m_dir.filePath(QStringLiteral("song.mp3"));
        QFile file(playlist);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:30\n#\xff\xfe\x80\n#EXTINF:30,\n") + QFile::encodeName(outside)
                   + QByteArray("\n#EXT-X-ENDLIST\n"));
        file.close();

        // WHEN the playlist is transcribed
        const TranscriptionOutcome result = transcribe(playlist);

        // THEN it is refused as audio that cannot be read, with no words and no path in its detail
        QCOMPARE(result.kind, TranscriptionOutcome::Kind::BadAudio);
        QVERIFY(result.utterances.isEmpty());
        QVERIFY(!result.detail.contains(m_dir.path()));
    }

    void windowsOfALength_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("windows");
        QTest::newRow("unknown length") << 0.0 << 1;
        QTest::newRow("under a minute") << 59.0 << 1;
        QTest::newRow("three minutes") << 180.0 << 3;
        QTest::newRow("three minutes and a breath") << 180.4 << 3;
        QTest::newRow("three minutes and a second") << 181.0 << 4;
    }

    void windowsOfALength()
    {
        QFETCH(double, seconds);
        QFETCH(int, windows);
        QCOMPARE(AudioTranscriber::windowsFor(seconds), windows);
    }

    void refineRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("refined");
        QTest::addColumn<QString>("title");
        QTest::newRow("sentence") << "  he was not an ill disposed young man " << "NONE" << "He was not an ill disposed young man."
                                  << "He was not an ill disposed";
        QTest::newRow("short, i capitalised") << "i think so" << "en" << "I think so." << "I think so";
        QTest::newRow("sentences kept") << "yes. and then? no" << "ORIGINAL" << "Yes. And then? No." << "Yes. And then? No";
        QTest::newRow("other language marked") << "hello there" << "my" << "[my] Hello there." << "Hello there";
        QTest::newRow("empty") << "   " << "th" << "" << "";
    }

    void refineRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, refined);
        QFETCH(QString, title);
        const RefinedText result = refineText(text, language);
        QCOMPARE(result.text, refined);
        QCOMPARE(result.title, title);
    }

    void defaultVoiceMemoTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("english default") << QStringLiteral("Voice memo \u2014 Mar 7, 9:05 PM") << true;
        QTest::newRow("burmese default") << QStringLiteral("အသံမှတ်စု \u2014 Mar 7, 9:05 PM") << true;
        QTest::newRow("user's own") << "Groceries" << false;
        QTest::newRow("words without the dash") << "Voice memo about rent" << false;
    }

    void defaultVoiceMemoTitles()
    {
        QFETCH(QString, title);
        QFETCH(bool, isDefault);
        QCOMPARE(isDefaultVoiceMemoTitle(title), isDefault);
    }

    // Texts sharing words lie closer than texts sharing none; every vector has length one.
    void embeddingsShareWords()
    {
        auto dot = [](const QJsonArray &a, const QJsonArray &b) {
            double sum = 0;
            for (qsizetype i = 0; i < a.size(); ++i)
                sum += a.at(i).toDouble() * b.at(i).toDouble();
            return sum;
        };
        const QJsonArray market = embeddingOf(QStringLiteral("Walk to the market on Sunday"));
        const QJsonArray sunday = embeddingOf(QStringLiteral("the market opens sunday"));
        const QJsonArray other = embeddingOf(QStringLiteral("quarterly budget review"));
        QVERIFY(std::abs(dot(market, market) - 1.0) < 1e-9);
        QVERIFY(dot(market, sunday) > dot(market, other));
        QCOMPARE(embeddingOf(QStringLiteral("Walk to the market on Sunday")), market);
        const QJsonArray empty = embeddingOf(QStringLiteral("  "));
        QVERIFY(std::all_of(empty.begin(), empty.end(), [](const QJsonValue &v) { return v.toDouble() == 0.0; }));
    }

    // The same text gives the same vector in every process and on every machine (the word's slot comes from
    // its bytes, not from a seeded hash), always of length one.
    void embeddingsAreFixedUnitVectors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("onlySlot"); // -1 when the words fill several slots
        QTest::newRow("one word") << QStringLiteral("finance") << 237;
        QTest::newRow("case and repeats fold") << QStringLiteral("Finance FINANCE, finance!") << 237;
        QTest::newRow("another word") << QStringLiteral("budget") << 136;
        QTest::newRow("sentence") << QStringLiteral("Budget review with the finance team") << -1;
        QTest::newRow("burmese and digits") << QStringLiteral("မင်္ဂလာပါ ကမ္ဘာ 42 don't") << -1;
    }

    void embeddingsAreFixedUnitVectors()
    {
        QFETCH(QString, text);
        QFETCH(int, onlySlot);
        const QJsonArray vector = embeddingOf(text);
        QCOMPARE(vector.size(), 256);
        double norm = 0;
        for (const QJsonValue &value : vector)
            norm += value.toDouble() * value.toDouble();
        QVERIFY2(std::abs(norm - 1.0) < 1e-9, qPrintable(QString::number(norm, 'g', 17)));
        if (onlySlot >= 0)
            QCOMPARE(vector.at(onlySlot).toDouble(), 1.0);
        QCOMPARE(embeddingOf(text), vector);
    }
};

QTEST_GUILESS_MAIN(TestBackendSpeech)
#include "tst_backend_speech.moc"
