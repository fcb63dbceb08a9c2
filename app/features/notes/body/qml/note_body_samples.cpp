/*
 * Builds fixed sample notes, chosen by a kind name, that put the body card into its different
 * states. sampleFields supplies the identity and times, and meetingFields adds a transcript in
 * which four voices take turns. noteBodySample then adjusts those fields for the kind requested. A
 * kind it does not recognise falls through to the refined garden note.
 */
#include "features/notes/body/qml/note_body_samples.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella {

namespace {

NoteFields sampleFields(const QString &id, const QString &title)
{
    NoteFields fields;
    fields.id = id;
    fields.userId = QStringLiteral("sample-user");
    fields.title = title;
    // A fixed moment instead of the current time keeps the samples the same from run to run.
    fields.createdAt = Timestamp::fromUsecsSinceEpoch(1'780'000'000'000'000);
    fields.updatedAt = fields.createdAt;
    return fields;
}

NoteFields meetingFields(int rounds)
{
    NoteFields fields = sampleFields(QStringLiteral("6f1c2a52-0000-4000-8000-000000000002"), QStringLiteral("Weekly planning"));
    fields.transcriptionMode = QStringLiteral("summary");
    fields.summary = QStringLiteral("The team agreed on the launch plan.");
    fields.audioStoragePath = QStringLiteral("sample-user/6f1c2a52-0000-4000-8000-000000000002.m4a");
    // Voices 1 and 3 have names and voices 2 and 4 have none, so one transcript shows both cases.
    fields.speakers = {NoteSpeaker{QStringLiteral("Mya"), std::nullopt, QStringLiteral("Voice 1")},
                       NoteSpeaker{QStringLiteral("Aung"), std::nullopt, QStringLiteral("Voice 3")}};
    const QStringList lines{QStringLiteral("Good morning, let's start with the launch."),
                            QStringLiteral("The build is ready for testing."),
                            QStringLiteral("မနက်ဖြန် စမ်းသပ်မှု စမယ်။"),
                            QStringLiteral("Then we ship on Friday.")};
    qint64 start = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int voice = 0; voice < lines.size(); ++voice) {
            const QString text = lines.at(voice);
            // Segments last 4000 and start 4500 apart, leaving a gap of 500: the first runs 0 to
            // 4000, the second 4500 to 8500, and round two starts at 18000.
            fields.segments.append(NoteSegment{start, start + 4000, QStringLiteral("Voice %1").arg(voice + 1), std::nullopt, text});
            // The original text is joined from the same lines, so SegmentsMatchCache finds each
            // segment in it, as turnsPossible requires. The trailing space does no harm because
            // the comparison simplifies the text.
            fields.originalText += text + QLatin1Char(' ');
            start += 4500;
        }
    }
    return fields;
}

} // namespace

Note noteBodySample(const QString &kind)
{
    if (kind == QStringLiteral("turns"))
        return Note(meetingFields(2));
    if (kind == QStringLiteral("turnsWithoutAudio")) {
        NoteFields fields = meetingFields(2);
        // Keeps the id, times and text of "turns", so both kinds share one SegmentsMatchCache key;
        // their segments are equal too, so the shared answer fits both.
        fields.audioStoragePath.reset();
        return Note(fields);
    }
    if (kind == QStringLiteral("suggestedName")) {
        // The analysis is done and proposes a name for the second voice, which nobody has named yet.
        NoteFields fields = meetingFields(1);
        // Replaces the list from meetingFields, leaving voices 2, 3 and 4 without names; voice 2
        // alone gets a guess below.
        fields.speakers = {NoteSpeaker{QStringLiteral("Mya"), std::nullopt, QStringLiteral("Voice 1")}};
        QJsonArray voices;
        for (int voice = 1; voice <= 4; ++voice) {
            // The figures follow from the single round: four voices with one segment of 4000 each,
            // hence a share of 0.25 and one turn.
            QJsonObject entry{{QStringLiteral("label"), QStringLiteral("Voice %1").arg(voice)},
                              {QStringLiteral("share"), 0.25}, {QStringLiteral("ms"), 4000}, {QStringLiteral("turns"), 1}};
            if (voice == 2)
                entry.insert(QStringLiteral("guess"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Thida")}});
            voices.append(entry);
        }
        fields.whoSpoke = QJsonObject{{QStringLiteral("status"), QStringLiteral("done")}, {QStringLiteral("voices"), voices}};
        return Note(fields);
    }
    // 400 rounds of four lines make 1600 segments.
    if (kind == QStringLiteral("long"))
        return Note(meetingFields(400));
    // Has neither text nor segments, so the size line is empty and no automatic title is started.
    if (kind == QStringLiteral("empty"))
        return Note(sampleFields(QStringLiteral("6f1c2a52-0000-4000-8000-000000000003"), QStringLiteral("Quiet recording")));
    if (kind == QStringLiteral("placeholder")) {
        // The title starts with the prefix isPlaceholderTitle looks for and the note has text, so
        // it qualifies for an automatic title.
        NoteFields fields = sampleFields(QStringLiteral("6f1c2a52-0000-4000-8000-000000000004"), QString::fromUtf8("Voice memo — 3 May"));
        fields.originalText = QStringLiteral("We talked about the budget for the next quarter.");
        return Note(fields);
    }
    NoteFields fields = sampleFields(QStringLiteral("6f1c2a52-0000-4000-8000-000000000001"), QStringLiteral("Ideas for the garden"));
    fields.originalText = QStringLiteral("plant tomatoes in march and basil next to them water every morning");
    fields.refinedText = QStringLiteral("## Garden plan\n\n- Plant **tomatoes** in March\n- Basil next to them\n- Water every morning");
    // A style other than "Keep Original" together with refined text makes isStyledNote true, so
    // the label reads REFINED when the card is set to simple.
    fields.styleName = QStringLiteral("Notes");
    fields.transcriptionMode = QStringLiteral("simple");
    // Having a share token is what makes the card model report the note as shared.
    fields.shareToken = QStringLiteral("share-1");
    return Note(fields);
}

} // namespace corvella
