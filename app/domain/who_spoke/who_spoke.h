#pragma once

// Who spoke in a note: the stored analysis of its voices, and the few rules that turn voices, speaker names
// and transcript segments into what the note's page shows and copies.

#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// One voice the analysis heard.
struct WhoSpokeVoice
{
    QString label; // "Voice " and a number, trimmed, never blank
    double share = 0;
    qint64 ms = 0;
    qint64 turns = 0;
    std::optional<QString> guessName; // a name the backend proposed, trimmed, absent when blank
    // The short stretch of the recording that lets the user hear the voice.
    qint64 sampleStartMs = 0;
    qint64 sampleEndMs = 0;
    // The label of the voice this one counts as: the same person heard as two voices.
    std::optional<QString> mergedInto;

    // Absent for anything but an object and for a missing or blank label.
    static std::optional<WhoSpokeVoice> fromJson(const QJsonValue &value);
    // The stored form; a guessed name is written as a guess the user stands by.
    QJsonObject toJson() const;
};

// One stretch of the timeline: who spoke from start to end, by the voice's position in the card.
struct WhoSpokeStretch
{
    qint64 startMs = 0;
    qint64 endMs = 0;
    int voice = 0;

    bool operator==(const WhoSpokeStretch &) const = default;
};

// The stored analysis: its status ("queued", "running" or "done") and its voices in stored order.
struct WhoSpokeCard
{
    QString status;
    QList<WhoSpokeVoice> voices;
    QList<WhoSpokeStretch> timeline;
    qint64 totalMs = 0;
    std::optional<QString> namesSuggestedAt;
    // The whole stored map, so that a write keeps every key this app does not know.
    QJsonObject raw;

    bool done() const { return status == QStringLiteral("done"); }
    // The backend is still finding the voices.
    bool listening() const { return status == QStringLiteral("queued") || status == QStringLiteral("running"); }
    bool active() const { return done() || listening(); }
    // The stored map with these voices in place of the stored ones.
    QJsonObject withVoices(const QList<WhoSpokeVoice> &voices) const;
    // Absent for anything but an object with a text status.
    static std::optional<WhoSpokeCard> fromJson(const QJsonValue &value);
};

// One person: the voices that share a name, or one unnamed voice.
struct PersonRow
{
    QString name; // empty for an unnamed voice
    std::optional<QString> guess; // only for an unnamed voice
    QStringList labels;
    int colorSlot = 0; // the position of the row's first voice in the card
    double share = 0;
    qint64 ms = 0;
    qint64 turns = 0;
};

std::optional<WhoSpokeCard> whoSpokeOf(const Note &note);

// The who-spoke tile shows while the note's analysis is queued, running or done.
bool whoSpokeTileShows(const Note &note);

// The trimmed name of the first speaker whose label is exactly `label`; empty when none.
QString nameOfVoice(const QString &label, const QList<NoteSpeaker> &speakers);

// Who a segment is shown as spoken by: its own name, else the name given to its label, else the label;
// absent when the segment has neither name nor label.
std::optional<QString> turnSpeaker(const NoteSegment &segment, const QList<NoteSpeaker> &speakers);

// The card's voices grouped into people by the names the note gives them. People with a minute or more of
// speech come first; within each group the longest speaking first.
QList<PersonRow> personRows(const WhoSpokeCard &card, const QList<NoteSpeaker> &speakers);

// The digits of a default label ("Voice 2" gives "2"), leading zeros kept; absent for any other label.
std::optional<QString> voiceNumber(const std::optional<QString> &label);

// Whether more than one labelled voice takes turns in the segments.
bool hasVoiceTurns(const QList<NoteSegment> &segments);

// The transcript as text with a "m:ss  speaker" line over each segment, segments a blank line apart.
QString speakersCopyText(const QList<NoteSegment> &segments, const QList<NoteSpeaker> &speakers);

// A short quote of a voice, by which the people editor lets the user tell it: its longest segment, white space
// runs made one space, cut to 70 characters with "…"; empty when the voice has no segment.
QString quoteFor(const QString &label, const QList<NoteSegment> &segments);

} // namespace corvella
