/*
 * Builds note rows on demand from the options and a note's index, storing none of them.
 * lengthsOf() draws how long each part is, then row() fills those lengths with words picked from
 * one of two lists. Lengths and texts come from separately seeded generators, so transcriptWords()
 * can answer without making text. Within a generator the order of draws is part of the result:
 * adding or moving one changes what is drawn after it.
 */
#include "note_library.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvella::test {
namespace {

// Words are picked by position, so adding, removing or reordering them changes the texts a seed
// gives. The space closing each line of the literal keeps its last word apart from the next line's
// first.
const QStringList &englishWords()
{
    static const QStringList words = QStringLiteral(
        "budget review finance team quarterly plan launch meeting customer product design research market sales "
        "report update project schedule deadline risk issue decision action owner follow agenda minutes hiring "
        "training onboarding roadmap feature release testing quality support feedback survey interview strategy "
        "revenue cost forecast target growth partner contract legal security privacy compliance audit policy "
        "process workflow automation integration platform mobile desktop server database network cloud storage "
        "backup migration performance latency memory analysis metric dashboard insight trend summary weekly "
        "monthly annual goal objective result priority blocker dependency estimate sprint retrospective standup "
        "demo prototype mockup wireframe brand campaign content social email newsletter event conference travel "
        "office remote hybrid benefit salary bonus equity vacation holiday health wellness learning mentor coach "
        "the a and to of we it is that for on this with so then next they will about our you can")
                                         .split(QLatin1Char(' '));
    return words;
}

const QStringList &burmeseWords()
{
    static const QStringList words = QString::fromUtf8(
        "အလုပ် ရုံး အစည်းအဝေး ဘတ်ဂျက် ငွေကြေး အဖွဲ့ စီမံကိန်း အစီရင်ခံစာ ဖောက်သည် ဈေးကွက် ရက်စွဲ "
        "ဆုံးဖြတ်ချက် လုပ်ဆောင်ချက် သင်တန်း ခရီးသွား ကျန်းမာရေး ပညာရေး နည်းပညာ ကုန်ပစ္စည်း အရောင်း")
                                         .split(QLatin1Char(' '));
    return words;
}

// A generator of its own for each note and purpose, so that a note's rows never depend on the notes before it.
QRandomGenerator generatorFor(quint32 seed, int note, quint32 purpose)
{
    const quint32 words[] = {seed, quint32(note), purpose};
    return QRandomGenerator(words, 3);
}

constexpr quint32 kLengths = 1;
constexpr quint32 kTexts = 2;
// The middle of the log-normal draw, with kSpread the standard deviation of its logarithm: a
// normal draw of 0 gives 120 words, 1 gives about 295 and -1 about 49, before the clamp.
constexpr double kMedianWords = 120;
constexpr double kSpread = 0.9;
constexpr int kFewestWords = 12;
constexpr int kMostWords = 3000;
constexpr double kWordsPerMinute = 140;

// What a note's lengths are; drawn in this order from the note's own generator.
struct Lengths
{
    int transcript = 0;
    int refined = 0;
    int title = 0;
    int summary = 0; // 0: none
    int folder = -1; // -1: unfiled
    bool burmese = false;
};

Lengths lengthsOf(const NoteLibraryOptions &options, int note)
{
    QRandomGenerator random = generatorFor(options.seed, note, kLengths);
    // A normal draw (Box-Muller) for the log-normal length; computed here rather than by the standard library,
    // whose distributions differ between implementations.
    const double u1 = std::max(random.generateDouble(), 1e-12);
    const double u2 = random.generateDouble();
    // The floor of 1e-12 under u1 keeps the logarithm finite. It also limits the draw to about 7.4
    // either way, so the word count stays under 100,000 before the clamp and fits an int.
    const double normal = std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    Lengths lengths;
    lengths.transcript = std::clamp(int(std::lround(kMedianWords * std::exp(kSpread * normal))), kFewestWords, kMostWords);
    // Between 70 and 90 percent of the transcript, rounded down: 120 words give 84 to 107.
    lengths.refined = std::max(kFewestWords / 2, int(lengths.transcript * (0.7 + 0.2 * random.generateDouble())));
    lengths.title = 3 + random.bounded(6);
    // The size is drawn only when there is a summary, so notes use differing numbers of draws;
    // with a generator for each note this shifts nothing in the others.
    lengths.summary = random.bounded(3) < 2 ? 25 + random.bounded(36) : 0;
    // Without folders the test stops before bounded() is asked for a number below zero folders. As
    // this is the last draw, changing the number of folders leaves the lengths as they were.
    lengths.folder = options.folders > 0 && random.bounded(5) < 4 ? random.bounded(options.folders) : -1;
    // Goes by the index rather than a draw: notes 9, 19, 29 and so on.
    lengths.burmese = note % 10 == 9;
    return lengths;
}

// Joins `count` random words with spaces and capitalises the first letter. A null `end` adds no
// closing mark, which is how titles are made.
QString words(QRandomGenerator &random, const QStringList &list, int count, QChar end)
{
    QString text;
    text.reserve(count * 8);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text.append(QLatin1Char(' '));
        text.append(list.at(random.bounded(int(list.size()))));
    }
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    if (!end.isNull())
        text.append(end);
    return text;
}

// Sentences of 6 to 20 words, as a transcript reads.
QString sentences(QRandomGenerator &random, const QStringList &list, int count)
{
    QString text;
    text.reserve(count * 8);
    while (count > 0) {
        // The last sentence takes whatever is left, so the total is exactly `count` but that
        // sentence may have fewer than 6 words: 25 words with a first draw of 14 become sentences
        // of 20 and 5.
        const int sentence = std::min(count, 6 + random.bounded(15));
        if (!text.isEmpty())
            text.append(QLatin1Char(' '));
        text.append(words(random, list, sentence, QLatin1Char('.')));
        count -= sentence;
    }
    return text;
}

QString folderId(int i)
{
    // Zero-padded to 12 digits to keep the shape of a UUID: folder 7 ends in 000000000007. Note
    // ids begin differently, so the two kinds cannot collide.
    return QStringLiteral("7d1e0000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

QString isoTime(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, QTimeZone::utc()).toString(Qt::ISODateWithMs);
}

} // namespace

NoteLibrary::NoteLibrary(NoteLibraryOptions options)
    : m_options(std::move(options))
{
}

QStringList NoteLibrary::folderIds() const
{
    QStringList ids;
    for (int i = 0; i < m_options.folders; ++i)
        ids.append(folderId(i));
    return ids;
}

QString NoteLibrary::noteId(int i) const
{
    return QStringLiteral("5a0e0000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

int NoteLibrary::transcriptWords(int i) const
{
    return lengthsOf(m_options, i).transcript;
}

QJsonObject NoteLibrary::row(int i) const
{
    const Lengths lengths = lengthsOf(m_options, i);
    QRandomGenerator random = generatorFor(m_options.seed, i, kTexts);
    const QStringList &list = lengths.burmese ? burmeseWords() : englishWords();
    // Widened before multiplying, since an int would overflow past some 35 million notes.
    const qint64 created = m_options.newestSecs - qint64(i) * 60;
    // A braced list is evaluated left to right, so title, transcript and refined text draw from
    // `random` in that fixed order. The duration follows from the word count: 120 words at 140 a
    // minute give 51 seconds.
    QJsonObject row{
        {QStringLiteral("id"), noteId(i)},
        {QStringLiteral("user_id"), m_options.userId},
        {QStringLiteral("title"), words(random, list, lengths.title, QChar())},
        {QStringLiteral("original_text"), sentences(random, list, lengths.transcript)},
        {QStringLiteral("refined_text"), sentences(random, list, lengths.refined)},
        {QStringLiteral("language"), lengths.burmese ? QStringLiteral("my") : QStringLiteral("en")},
        {QStringLiteral("transcription_status"), QStringLiteral("completed")},
        {QStringLiteral("audio_duration_seconds"), std::round(lengths.transcript * 60.0 / kWordsPerMinute)},
        {QStringLiteral("created_at"), isoTime(created)},
        {QStringLiteral("updated_at"), isoTime(created + 5)},
    };
    // Drawn after the other texts, so having a summary or not leaves them unchanged.
    if (lengths.summary > 0)
        row.insert(QStringLiteral("summary"), sentences(random, list, lengths.summary));
    if (lengths.folder >= 0)
        row.insert(QStringLiteral("folder_id"), folderId(lengths.folder));
    return row;
}

QJsonArray NoteLibrary::rows(int first, int count) const
{
    QJsonArray result;
    // Asking for 10 rows from -5 gives notes 0 to 4; a range wholly outside the library gives an
    // empty array.
    const int end = std::min(m_options.notes, first + count);
    for (int i = std::max(0, first); i < end; ++i)
        result.append(row(i));
    return result;
}

} // namespace corvella::test
