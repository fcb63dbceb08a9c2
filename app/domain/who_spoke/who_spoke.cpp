/*
 * Reads the stored voice analysis from a note, writes it back with changed voices, and derives
 * what the page shows from it. Parsing is lenient for single entries: an unusable voice or stretch
 * is dropped, while a card without a text status is refused whole. The stored map travels with the
 * card, so a write can replace the voices and keep the rest. Labels tie voices, segments and
 * speakers together, and one lookup from label to name serves both the transcript and the grouped
 * people.
 */
#include "domain/who_spoke/who_spoke.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace corvella {

namespace {

// A missing value, a value of another type and blank text all come out as absent, so callers need
// no blank check of their own.
std::optional<QString> trimmedText(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<WhoSpokeVoice> WhoSpokeVoice::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QString> label = trimmedText(object.value(QStringLiteral("label")));
    if (!label)
        return std::nullopt;
    WhoSpokeVoice voice;
    voice.label = *label;
    // A missing value or one that is not a number counts as 0, here and for the counts below,
    // whose casts also drop any fraction.
    voice.share = object.value(QStringLiteral("share")).toDouble(0);
    voice.ms = qint64(object.value(QStringLiteral("ms")).toDouble(0));
    voice.turns = qint64(object.value(QStringLiteral("turns")).toDouble(0));
    const QJsonValue guess = object.value(QStringLiteral("guess"));
    if (guess.isObject())
        voice.guessName = trimmedText(guess.toObject().value(QStringLiteral("name")));
    // A missing sample becomes an empty object, so both of its times end up as 0.
    const QJsonObject sample = object.value(QStringLiteral("sample")).toObject();
    voice.sampleStartMs = qint64(sample.value(QStringLiteral("start_ms")).toDouble(0));
    voice.sampleEndMs = qint64(sample.value(QStringLiteral("end_ms")).toDouble(0));
    // As stored: the label it names is compared with labels as the backend wrote them.
    const QJsonValue merged = object.value(QStringLiteral("merged_into"));
    if (merged.isString())
        voice.mergedInto = merged.toString();
    return voice;
}

QJsonObject WhoSpokeVoice::toJson() const
{
    QJsonObject guess;
    // Parsing keeps only the name of a guess, so the other two fields are filled with fixed values
    // here.
    if (guessName)
        guess = QJsonObject{{QStringLiteral("name"), *guessName},
                            {QStringLiteral("confidence"), QStringLiteral("high")},
                            {QStringLiteral("evidence"), QString()}};
    // The 64-bit values go out as doubles, which hold whole numbers exactly up to 2^53. An absent
    // guess or merge is written as null, not left out.
    return QJsonObject{
        {QStringLiteral("label"), label},
        {QStringLiteral("share"), share},
        {QStringLiteral("ms"), double(ms)},
        {QStringLiteral("turns"), double(turns)},
        {QStringLiteral("sample"), QJsonObject{{QStringLiteral("start_ms"), double(sampleStartMs)},
                                               {QStringLiteral("end_ms"), double(sampleEndMs)}}},
        {QStringLiteral("guess"), guessName ? QJsonValue(guess) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("merged_into"), mergedInto ? QJsonValue(*mergedInto) : QJsonValue(QJsonValue::Null)},
    };
}

QJsonObject WhoSpokeCard::withVoices(const QList<WhoSpokeVoice> &written) const
{
    QJsonArray list;
    for (const WhoSpokeVoice &voice : written)
        list.append(voice.toJson());
    // Starting from the stored map keeps the status, the timeline and unknown keys of the card;
    // the insert then overwrites the old voices.
    QJsonObject map = raw;
    map.insert(QStringLiteral("voices"), list);
    return map;
}

std::optional<WhoSpokeCard> WhoSpokeCard::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // Without a status nothing says what the rest means: no card.
    const QJsonValue status = object.value(QStringLiteral("status"));
    if (!status.isString())
        return std::nullopt;
    WhoSpokeCard card;
    card.status = status.toString();
    const QJsonArray voices = object.value(QStringLiteral("voices")).toArray();
    for (const QJsonValue &entry : voices) {
        if (std::optional<WhoSpokeVoice> voice = WhoSpokeVoice::fromJson(entry))
            card.voices.append(std::move(*voice));
    }
    // Entries that are not three numbers or more, numbers only, are skipped, as a timeline drawn from them
    // would mislead.
    for (const QJsonValue &entry : object.value(QStringLiteral("timeline")).toArray()) {
        // An entry that is not an array turns into an empty one and fails the size check below.
        const QJsonArray triple = entry.toArray();
        bool numbers = triple.size() >= 3;
        // Values after the third must be numbers too, although only the first three are used.
        for (qsizetype i = 0; numbers && i < triple.size(); ++i)
            numbers = triple.at(i).isDouble();
        if (!numbers)
            continue;
        card.timeline.append(WhoSpokeStretch{qint64(triple.at(0).toDouble()), qint64(triple.at(1).toDouble()),
                                             int(triple.at(2).toDouble())});
    }
    card.totalMs = qint64(object.value(QStringLiteral("total_ms")).toDouble(0));
    const QJsonValue suggestedAt = object.value(QStringLiteral("names_suggested_at"));
    if (suggestedAt.isString())
        card.namesSuggestedAt = suggestedAt.toString();
    card.raw = object;
    return card;
}

std::optional<WhoSpokeCard> whoSpokeOf(const Note &note)
{
    if (!note.whoSpoke())
        return std::nullopt;
    return WhoSpokeCard::fromJson(*note.whoSpoke());
}

bool whoSpokeTileShows(const Note &note)
{
    const std::optional<WhoSpokeCard> card = whoSpokeOf(note);
    return card && card->active();
}

QString nameOfVoice(const QString &label, const QList<NoteSpeaker> &speakers)
{
    for (const NoteSpeaker &speaker : speakers) {
        // The first match ends the search even when its name is blank, so a later speaker with the
        // same label is not consulted.
        if (speaker.label && *speaker.label == label)
            return speaker.name.trimmed();
    }
    return {};
}

std::optional<QString> turnSpeaker(const NoteSegment &segment, const QList<NoteSpeaker> &speakers)
{
    const QString name = segment.speakerName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    // Trimmed because nameOfVoice compares labels exactly, and stray white space would make it
    // miss the name.
    const QString label = segment.speakerLabel.value_or(QString()).trimmed();
    if (label.isEmpty())
        return std::nullopt;
    const QString given = nameOfVoice(label, speakers);
    return given.isEmpty() ? label : given;
}

// One pass over the voices adds each to the row of its key, or opens a new row, and the finished
// totals are then sorted.
QList<PersonRow> personRows(const WhoSpokeCard &card, const QList<NoteSpeaker> &speakers)
{
    QList<PersonRow> rows;
    QHash<QString, qsizetype> rowOfKey;
    for (qsizetype i = 0; i < card.voices.size(); ++i) {
        const WhoSpokeVoice &voice = card.voices.at(i);
        const QString name = nameOfVoice(voice.label, speakers);
        // The prefixes keep the two kinds of key apart: a person whose given name is "Voice 2"
        // gets "n:Voice 2" and is not joined with the unnamed voice "v:Voice 2".
        const QString key = name.isEmpty() ? QStringLiteral("v:") + voice.label : QStringLiteral("n:") + name;
        auto found = rowOfKey.constFind(key);
        if (found == rowOfKey.constEnd()) {
            PersonRow row;
            row.name = name;
            if (name.isEmpty())
                row.guess = voice.guessName;
            row.colorSlot = int(i);
            // The size before the append is the index the new row will have. Indexes are kept
            // instead of references, because an append may move the rows.
            found = rowOfKey.insert(key, rows.size());
            rows.append(row);
        }
        PersonRow &row = rows[*found];
        row.labels.append(voice.label);
        row.share += voice.share;
        row.ms += voice.ms;
        row.turns += voice.turns;
    }
    constexpr qint64 minute = 60000;
    // Rows of 59000, 125000 and 60000 ms come out as 125000, 60000, 59000; exactly one minute
    // counts as long. The sort is stable so that rows with equal time keep the order in which
    // their first voices stand in the card.
    std::stable_sort(rows.begin(), rows.end(), [](const PersonRow &a, const PersonRow &b) {
        const bool aLong = a.ms >= minute;
        const bool bLong = b.ms >= minute;
        if (aLong != bLong)
            return aLong;
        return a.ms > b.ms;
    });
    return rows;
}

std::optional<QString> voiceNumber(const std::optional<QString> &label)
{
    // Compiled once and reused. The anchors reject labels such as "Voice 2b", and the digits stay
    // text, so "Voice 07" gives "07" and a long number cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^Voice ([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(label.value_or(QString()).trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

bool hasVoiceTurns(const QList<NoteSegment> &segments)
{
    // Remembering the first label is enough, since a second voice exists as soon as one later
    // label differs from it. Segments without a label are skipped and do not count as a voice.
    std::optional<QString> first;
    for (const NoteSegment &segment : segments) {
        if (!segment.speakerLabel || segment.speakerLabel->isEmpty())
            continue;
        if (!first)
            first = *segment.speakerLabel;
        else if (*first != *segment.speakerLabel)
            return true;
    }
    return false;
}

QString speakersCopyText(const QList<NoteSegment> &segments, const QList<NoteSpeaker> &speakers)
{
    QStringList paragraphs;
    paragraphs.reserve(segments.size());
    for (const NoteSegment &segment : segments) {
        // Rounded down to whole seconds. Minutes are not split into hours: 3725000 ms is 3725
        // seconds and shows as 62:05.
        const qint64 seconds = segment.startMs / 1000;
        const QString time = QString::number(seconds / 60) + QLatin1Char(':')
            + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
        // A segment with neither name nor label keeps its time line, with nothing after the two
        // spaces.
        paragraphs.append(time + QStringLiteral("  ") + turnSpeaker(segment, speakers).value_or(QString())
                          + QLatin1Char('\n') + segment.text);
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString quoteFor(const QString &label, const QList<NoteSegment> &segments)
{
    const NoteSegment *longest = nullptr;
    for (const NoteSegment &segment : segments) {
        // The strict comparison keeps the earliest of equally long segments. Lengths are those of
        // the raw text, before white space is tidied. A segment without a label matches no voice,
        // not even an empty label.
        if (segment.speakerLabel == label && (!longest || segment.text.size() > longest->text.size()))
            longest = &segment;
    }
    if (!longest)
        return {};
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Trimming comes first, so white space at the ends disappears instead of becoming a single
    // space. The length limit then applies to the tidied text.
    const QString quote = longest->text.trimmed().replace(spaces, QStringLiteral(" "));
    constexpr qsizetype kLongestQuote = 70;
    if (quote.size() <= kLongestQuote)
        return quote;
    // The cut can fall right after a space, so white space at its end is removed before the
    // ellipsis is added. The result has at most 71 characters, the ellipsis included.
    QString cut = quote.left(kLongestQuote);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut + QStringLiteral("…");
}

} // namespace corvella
