#include "domain/audio/alert/alert_tone_wav.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace corvella {

namespace {

constexpr int kSampleRate = 16'000;
constexpr int kToneHz = 660;
constexpr int kAmplitude = 16'000;
// 100 ms at the sample rate: one beep, and the pause between the two.
constexpr int kPartSamples = kSampleRate / 10;
constexpr int kSamples = 3 * kPartSamples;
constexpr int kHeaderBytes = 44;
constexpr int kDataBytes = kSamples * 2;

void putText(QByteArray &out, int at, const char (&text)[5])
{
    std::copy(text, text + 4, out.data() + at);
}

QByteArray build()
{
    QByteArray out(kHeaderBytes + kDataBytes, '\0');
    char *data = out.data();
    putText(out, 0, "RIFF");
    qToLittleEndian<quint32>(quint32(out.size() - 8), data + 4);
    putText(out, 8, "WAVE");
    putText(out, 12, "fmt ");
    qToLittleEndian<quint32>(16, data + 16);
    qToLittleEndian<quint16>(1, data + 20); // PCM
    qToLittleEndian<quint16>(1, data + 22); // mono
    qToLittleEndian<quint32>(kSampleRate, data + 24);
    qToLittleEndian<quint32>(kSampleRate * 2, data + 28);
    qToLittleEndian<quint16>(2, data + 32);
    qToLittleEndian<quint16>(16, data + 34);
    putText(out, 36, "data");
    qToLittleEndian<quint32>(kDataBytes, data + 40);

    char *samples = data + kHeaderBytes;
    for (int beepStart : {0, 2 * kPartSamples}) {
        for (int n = 0; n < kPartSamples; ++n) {
            // Each beep starts its sine at 0, so that it begins without a click; truncated toward zero.
            const double value = std::sin(2 * std::numbers::pi * kToneHz * n / kSampleRate) * kAmplitude;
            qToLittleEndian<qint16>(qint16(std::trunc(value)), samples + 2 * (beepStart + n));
        }
    }
    return out;
}

} // namespace

QByteArray doubleBeepWav()
{
    // Made once: every play reuses the same bytes.
    static const QByteArray bytes = build();
    return bytes;
}

} // namespace corvella
