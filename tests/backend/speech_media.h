#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella::test {

// Test speech made at test time (FFmpeg, espeak-ng) or taken from Debian's pocketsphinx-testdata, and word
// error rates. Every helper answers none or false when a program or the test data is missing, so the test
// can skip with a clear message.
namespace speech_media {

// Runs a program to its end; standard output into out when given.
bool run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr, int timeoutMs = 120000);
bool hasProgram(const QString &program);

// The librivox recordings of pocketsphinx-testdata (16 kHz mono WAV) with their reference transcripts.
struct Recording {
    QString path;
    QString reference;
};
QList<Recording> librivoxRecordings();

// The librivox recordings one after another as a 16 kHz mono WAV, repeated to `seconds` when given.
bool joinedRecordings(const QString &target, double seconds = 0);

// An FFmpeg copy of a file in another format, chosen by the target's extension; extra arguments before it.
bool convert(const QString &source, const QString &target, const QStringList &extra = {});
// Seconds of silence as a 16 kHz mono WAV.
bool silence(const QString &target, double seconds);
// Exactly `seconds` of espeak-ng speech as a 16 kHz mono WAV: one sentence every 20 seconds.
bool espeakSpeech(const QString &target, int seconds);

// What the command-line recogniser hears in a 16 kHz WAV, utterances joined by spaces.
std::optional<QString> commandLineTranscript(const QString &wavPath);

// Word error rate over all pairs (reference, hypothesis): word edits over reference words.
double wordErrorRate(const QList<QPair<QString, QString>> &pairs);

} // namespace speech_media
} // namespace corvella::test
