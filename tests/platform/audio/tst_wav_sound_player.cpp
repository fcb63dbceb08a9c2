/*
 * Builds small WAV files in memory and checks which ones the parser accepts, what format and
 * samples it reads from them, and which ones it refuses. The helpers nest: number fields make up a
 * format chunk, and chunks are wrapped in a RIFF header with a matching size, so each row can
 * spoil a single thing. The refused files go both to the parser and to the player, which must
 * throw the same kind of error. No sound is played.
 */
#include "audio/wav_sound_player.h"

#include <QTest>
#include <QtEndian>

using namespace corvella;

namespace {

// Writes the number in little-endian order, as RIFF requires, whatever the machine's own order.
QByteArray u32(quint32 value)
{
    QByteArray out(4, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

QByteArray u16(quint16 value)
{
    QByteArray out(2, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

// The 16 is the size of the fields after it. Byte rate and frame size are derived from the rest:
// 16000 Hz, mono, 16 bits gives 32000 bytes a second and 2 bytes a frame.
QByteArray fmtChunk(quint16 encoding, quint16 channels, quint32 rate, quint16 bits)
{
    return "fmt " + u32(16) + u16(encoding) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8)
        + u16(channels * bits / 8) + u16(bits);
}

QByteArray riff(const QByteArray &chunks)
{
    // The size leaves out the first eight bytes but counts "WAVE": a 24-byte format chunk and a
    // 12-byte data chunk give 4 + 36 = 40.
    return "RIFF" + u32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

} // namespace

class TestWavSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void parsesPcmWav_data()
    {
        QTest::addColumn<QByteArray>("wav");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<QByteArray>("samples");
        const QByteArray pcm("\x01\x02\x03\x04", 4);
        QTest::newRow("16-bit mono") << riff(fmtChunk(1, 1, 16000, 16) + "data" + u32(4) + pcm) << 16000 << 1
                                     << int(QAudioFormat::Int16) << pcm;
        QTest::newRow("8-bit stereo") << riff(fmtChunk(1, 2, 8000, 8) + "data" + u32(4) + pcm) << 8000 << 2
                                      << int(QAudioFormat::UInt8) << pcm;
        // An odd-sized chunk before the samples is followed by one pad byte.
        QTest::newRow("odd chunk skipped with its pad")
            << riff(fmtChunk(1, 1, 16000, 16) + "LIST" + u32(3) + "abc" + QByteArray(1, '\0') + "data" + u32(4) + pcm)
            << 16000 << 1 << int(QAudioFormat::Int16) << pcm;
    }

    void parsesPcmWav()
    {
        QFETCH(QByteArray, wav);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, sampleFormat);
        QFETCH(QByteArray, samples);
        const PcmWav parsed = PcmWav::parse(wav);
        QCOMPARE(parsed.format.sampleRate(), rate);
        QCOMPARE(parsed.format.channelCount(), channels);
        QCOMPARE(int(parsed.format.sampleFormat()), sampleFormat);
        QCOMPARE(parsed.samples, samples);
    }

    void refusesWhatItCannotPlay_data()
    {
        QTest::addColumn<QByteArray>("wav");
        const QByteArray pcm("\x01\x02\x03\x04", 4);
        QTest::newRow("not RIFF") << QByteArray("RIFX") + u32(4) + "WAVE";
        // Encoding 1 is plain PCM; any other number, here 2, has to be refused even though the
        // rest is well formed.
        QTest::newRow("compressed") << riff(fmtChunk(2, 1, 16000, 16) + "data" + u32(4) + pcm);
        QTest::newRow("24-bit") << riff(fmtChunk(1, 1, 16000, 24) + "data" + u32(4) + pcm);
        QTest::newRow("samples before format") << riff("data" + u32(4) + pcm + fmtChunk(1, 1, 16000, 16));
        // The chunk announces 400 bytes but only 4 follow, so the parser must compare the size
        // with what is left.
        QTest::newRow("chunk past the end") << riff(fmtChunk(1, 1, 16000, 16) + "data" + u32(400) + pcm);
        QTest::newRow("no samples") << riff(fmtChunk(1, 1, 16000, 16));
    }

    void refusesWhatItCannotPlay()
    {
        QFETCH(QByteArray, wav);
        QVERIFY_THROWS_EXCEPTION(AudioPlayerError, PcmWav::parse(wav));
        WavSoundPlayer player;
        QVERIFY_THROWS_EXCEPTION(AudioPlayerError, player.setWavBytes(wav));
    }

    void refusesFilesAndOtherSpeeds()
    {
        WavSoundPlayer player;
        QVERIFY_THROWS_EXCEPTION(AudioPlayerError, player.setFilePath(QStringLiteral("note.m4a")));
        QVERIFY_THROWS_EXCEPTION(AudioPlayerError, player.setSpeed(1.5));
        // Normal speed must be accepted: an exception here would fail the test.
        player.setSpeed(1.0);
    }
};

QTEST_GUILESS_MAIN(TestWavSoundPlayer)
#include "tst_wav_sound_player.moc"
