#pragma once

// Naming the voices heard in a note: the people and the voice assignment that naming starts from, what a set of
// people and assignments writes back (the note's speakers, the voices that count as another, the renames), and
// the confirmation of one voice's guessed name.

#include "domain/notes/models/note.h"
#include "domain/who_spoke/who_spoke.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// One person of the naming state.
struct EditorPerson
{
    // "p" and a number: taken from the note's speakers; "g:" and a label: known only from that voice's guess;
    // "c:" and a label: made by a confirmation; "n" and a number: added in the people editor.
    QString id;
    QString name;
    QString role; // empty when none
    // The name the person has in the note's speakers; empty for anyone else. A different name is a rename.
    QString noteName;

    bool operator==(const EditorPerson &) const = default;
};

// Voice label to person id; an empty id: the voice belongs to nobody.
using VoiceAssignment = QHash<QString, QString>;

struct NamingStart
{
    QList<EditorPerson> people;
    VoiceAssignment assignment;
};

// What naming writes back.
struct NamingResult
{
    // The note's new speakers: maps of "label" (when assigned), "name" and "role" (when not empty).
    QJsonArray speakers;
    // For each voice that counts as another, that voice's label; absent for the first voice of each person
    // and for voices that belong to nobody.
    QHash<QString, QString> merges;
    // {"from", "to"} for each person whose name differs from the one the note gave it.
    QJsonArray renames;
};

// The distinct trimmed speaker names, blanks dropped, in first-seen order.
QStringList peopleOf(const QList<NoteSpeaker> &speakers);

// The people (the note's speakers first, then names only guessed) and which person each voice is.
NamingStart editorStart(const std::optional<WhoSpokeCard> &card, const QList<NoteSpeaker> &speakers);

// For each label in order: the first earlier label with the same trimmed name; none for a blank name.
QHash<QString, QString> mergesFrom(const QStringList &labels, const QHash<QString, QString> &names);

// The speakers, merges and renames of people and an assignment, over the given labels in their order.
NamingResult editorResult(const QList<EditorPerson> &people, const VoiceAssignment &assignment,
                          const QStringList &labels);

// One voice confirmed as a name: the assignments come from the note's speakers alone (the other guesses are
// left out), and the name reuses the person who has it or is a new person. It never renames anybody.
NamingResult confirmVoice(const WhoSpokeCard &card, const QList<NoteSpeaker> &speakers, const QString &label,
                          const QString &name);

// The stored card with each voice's merged_into taken from the merges.
QJsonObject cardWithMerges(const WhoSpokeCard &card, const QHash<QString, QString> &merges);

// How the confirm sheet names a voice: "Speaker 3" for "Voice 3", any other label as it is.
QString voiceDisplayName(const QString &label);

// The other names the confirm sheet offers: the first four of the note's people that are not the guess.
QStringList confirmOtherNames(const QList<NoteSpeaker> &speakers, const QString &guessed);

} // namespace corvella
