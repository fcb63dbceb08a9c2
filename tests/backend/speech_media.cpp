/*
 * Makes test audio and transcripts by running external programs through run(), which blocks until
 * they end, and scores transcripts against references. Audio of a given length is mostly made in
 * two stages: a short temporary file beside the target, then a loop of it cut to length. The score
 * needs no program: both texts are split into words and the edits between them counted.
 */
#include "speech_media.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <vector>

namespace corvella::test::speech_media {
namespace {

QStringList wordsOf(const QString &text)
{
    // Digits, punctuation and accented letters separate words too, so "Don't stop, 5!" gives don't
    // and stop.
    static const QRegularExpression notWord(QStringLiteral("[^a-z']+"));
    return text.toLower().split(notWord, Qt::SkipEmptyParts);
}

// Edit distance by words, kept in a single row: before pass i, row[j] is the cost of turning the
// first i - 1 words of a into the first j of b. For "the cat" against "the hat" the row goes 0 1
// 2, then 1 0 1, then 2 1 1, so the answer is 1.
int editDistance(const QStringList &a, const QStringList &b)
{
    std::vector<int> row(size_t(b.size()) + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, as it is the diagonal of the next column.
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (a.at(i - 1) == b.at(j - 1) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[size_t(b.size())];
}

bool ffmpeg(const QStringList &arguments)
{
    return run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-nostdin", "-y"} + arguments);
}

} // namespace

bool hasProgram(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool run(const QString &program, const QStringList &arguments, QByteArray *out, int timeoutMs)
{
    if (!hasProgram(program))
        return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(timeoutMs)) {
        // Wait for the killed process before QProcess is destroyed; out stays untouched on this
        // path.
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QList<Recording> librivoxRecordings()
{
    const QDir folder(QStringLiteral(CORVELLA_POCKETSPHINX_DATADIR "/test/data/librivox"));
    QFile transcription(folder.filePath(QStringLiteral("transcription")));
    if (!transcription.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // "<s> words </s> (file-id)" per line
    static const QRegularExpression line(QStringLiteral("^<s>(.*)</s>\\s*\\(([^)]+)\\)\\s*$"));
    QList<Recording> recordings;
    for (const QString &text : QString::fromUtf8(transcription.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        const QString path = folder.filePath(match.captured(2) + QStringLiteral(".wav"));
        // A line that does not match, or whose WAV is missing, is skipped without failing the
        // whole list.
        if (match.hasMatch() && QFile::exists(path))
            recordings.append(Recording{path, match.captured(1).trimmed()});
    }
    return recordings;
}

bool joinedRecordings(const QString &target, double seconds)
{
    const QList<Recording> recordings = librivoxRecordings();
    if (recordings.isEmpty())
        return false;
    // Looping needs a finished file as input, so the joined recordings go to a temporary first;
    // without a length they go straight to the target.
    const QString once = seconds > 0 ? target + QStringLiteral(".once.wav") : target;
    QStringList arguments;
    for (const Recording &recording : recordings)
        arguments << QStringLiteral("-i") << recording.path;
    arguments << QStringLiteral("-filter_complex") << QStringLiteral("concat=n=%1:v=0:a=1").arg(recordings.size()) << QStringLiteral("-ac")
              << QStringLiteral("1") << QStringLiteral("-ar") << QStringLiteral("16000") << QStringLiteral("-c:a") << QStringLiteral("pcm_s16le") << once;
    bool ok = ffmpeg(arguments);
    // -stream_loop -1 repeats without end and -t cuts it off, so a length shorter than one round
    // also works.
    if (ok && seconds > 0)
        ok = ffmpeg({"-stream_loop", "-1", "-i", once, "-t", QString::number(seconds), "-c:a", "pcm_s16le", target});
    // When both names are the same, removing the file would delete the result.
    if (once != target)
        QFile::remove(once);
    return ok;
}

bool convert(const QString &source, const QString &target, const QStringList &extra)
{
    return ffmpeg(QStringList{"-i", source} + extra + QStringList{target});
}

bool silence(const QString &target, double seconds)
{
    return ffmpeg({"-f", "lavfi", "-i", "anullsrc=r=16000:cl=mono", "-t", QString::number(seconds), "-c:a", "pcm_s16le", target});
}

bool espeakSpeech(const QString &target, int seconds)
{
    // A sentence every 20 seconds, silence between: the length and its windows are real while the decoder,
    // which skips silence, spends its time on a few sentences only (synthetic speech decodes at about real
    // time).
    constexpr int kEvery = 20;
    const QString spoken = target + QStringLiteral(".sentence.wav");
    const QString padded = target + QStringLiteral(".padded.wav");
    // With seconds = 50 the sentence starts at 0, 20 and 40, and the last round is cut after 10
    // seconds.
    const bool ok = run(QStringLiteral("espeak-ng"), {"-v", "en-us", "-s", "150", "-w", spoken,
                                                      "the weather is fine today and we will walk to the market."})
        && ffmpeg({"-i", spoken, "-af", QStringLiteral("apad=whole_dur=%1").arg(kEvery), "-ac", "1", "-ar", "16000", "-c:a", "pcm_s16le", padded})
        && ffmpeg({"-stream_loop", "-1", "-i", padded, "-t", QString::number(seconds), "-c:a", "pcm_s16le", target});
    QFile::remove(spoken);
    QFile::remove(padded);
    return ok;
}

std::optional<QString> commandLineTranscript(const QString &wavPath)
{
    QByteArray out;
    // No value means the run failed; an empty text means it succeeded and printed no words.
    if (!run(QStringLiteral("pocketsphinx_continuous"), {"-infile", wavPath, "-logfn", QProcess::nullDevice()}, &out))
        return std::nullopt;
    return QString::fromUtf8(out).simplified();
}

double wordErrorRate(const QList<QPair<QString, QString>> &pairs)
{
    // Totals are pooled, so long texts weigh more: 1 edit in 2 words and 0 in 8 give 0.1, not the
    // mean 0.25. Extra words in the hypothesis can push the rate above 1.
    int edits = 0;
    int words = 0;
    for (const auto &[reference, hypothesis] : pairs) {
        const QStringList expected = wordsOf(reference);
        edits += editDistance(expected, wordsOf(hypothesis));
        words += int(expected.size());
    }
    return words == 0 ? 0.0 : double(edits) / words;
}

} // namespace corvella::test::speech_media
