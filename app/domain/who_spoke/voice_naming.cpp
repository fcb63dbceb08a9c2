/*
 * Turns a note's speakers and voice card into people with a voice assignment, and turns such a
 * state back into speakers, merges and renames to store. Confirming one voice runs the whole path:
 * build the start state without guesses, point the voice at a person, derive the result. The
 * trimmed name, compared exactly, decides whether two entries are the same person.
 */
#include "domain/who_spoke/voice_naming.h"

#include "core/l10n/app_localizations.h"

#include <QJsonObject>
#include <QSet>

namespace corvella {

namespace {

// The comparison is case-sensitive and does not trim, so callers pass a trimmed name; -1 means
// nobody has it.
qsizetype personNamed(const QList<EditorPerson> &people, const QString &name)
{
    for (qsizetype i = 0; i < people.size(); ++i) {
        if (people.at(i).name == name)
            return i;
    }
    return -1;
}

} // namespace

QStringList peopleOf(const QList<NoteSpeaker> &speakers)
{
    QStringList names;
    for (const NoteSpeaker &speaker : speakers) {
        const QString name = speaker.name.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

// Three passes: the speakers become people, then each voice of the card gets a person by its given
// name or else its guess, and last come labels that only the speakers carry.
NamingStart editorStart(const std::optional<WhoSpokeCard> &card, const QList<NoteSpeaker> &speakers)
{
    NamingStart start;
    for (const NoteSpeaker &speaker : speakers) {
        const QString name = speaker.name.trimmed();
        // A repeated name adds no second person, so the role of its first entry is the one kept.
        if (name.isEmpty() || personNamed(start.people, name) >= 0)
            continue;
        // Only people from the speakers are in the list at this point, so its size gives the ids
        // p0, p1, p2 without gaps.
        const QString id = QStringLiteral("p") + QString::number(start.people.size());
        start.people.append(EditorPerson{id, name, speaker.role.value_or(QString()).trimmed(), name});
    }
    const QList<WhoSpokeVoice> voices = card ? card->voices : QList<WhoSpokeVoice>{};
    for (const WhoSpokeVoice &voice : voices) {
        QString name = nameOfVoice(voice.label, speakers);
        if (name.isEmpty())
            name = voice.guessName.value_or(QString());
        if (name.isEmpty()) {
            // An entry with an empty id, rather than no entry, marks the voice as handled, so the
            // last pass leaves it alone.
            start.assignment.insert(voice.label, QString());
            continue;
        }
        qsizetype at = personNamed(start.people, name);
        if (at < 0) {
            // The empty noteName keeps a guessed person from counting as a rename. A later voice
            // with the same guess finds this entry and shares it.
            start.people.append(EditorPerson{QStringLiteral("g:") + voice.label, name, {}, {}});
            at = start.people.size() - 1;
        }
        start.assignment.insert(voice.label, start.people.at(at).id);
    }
    for (const NoteSpeaker &speaker : speakers) {
        const QString label = speaker.label.value_or(QString());
        const QString name = speaker.name.trimmed();
        if (label.isEmpty() || name.isEmpty() || start.assignment.contains(label))
            continue;
        const qsizetype at = personNamed(start.people, name);
        if (at >= 0)
            start.assignment.insert(label, start.people.at(at).id);
    }
    return start;
}

// If Voice 1 and Voice 3 have one name and Voice 2 another, the result is the single pair Voice 3
// to Voice 1. A target is the first label with its name, so with distinct labels merges do not
// chain.
QHash<QString, QString> mergesFrom(const QStringList &labels, const QHash<QString, QString> &names)
{
    QHash<QString, QString> merges;
    QHash<QString, QString> firstWithName;
    for (const QString &label : labels) {
        const QString name = names.value(label).trimmed();
        if (name.isEmpty())
            continue;
        const auto first = firstWithName.constFind(name);
        if (first == firstWithName.constEnd())
            firstWithName.insert(name, label);
        else
            merges.insert(label, *first);
    }
    return merges;
}

// Writes one speaker for each label a person holds, so someone with two voices appears twice and
// someone with none appears once without a label. Only the given labels are looked up; an
// assignment for another label has no effect.
NamingResult editorResult(const QList<EditorPerson> &people, const VoiceAssignment &assignment,
                          const QStringList &labels)
{
    NamingResult result;
    QHash<QString, QString> nameOfPerson;
    for (const EditorPerson &person : people)
        nameOfPerson.insert(person.id, person.name.trimmed());
    for (const EditorPerson &person : people) {
        const QString name = person.name.trimmed();
        if (name.isEmpty())
            continue;
        QJsonObject base{{QStringLiteral("name"), name}};
        if (!person.role.trimmed().isEmpty())
            base.insert(QStringLiteral("role"), person.role.trimmed());
        bool anyLabel = false;
        for (const QString &label : labels) {
            if (assignment.value(label) != person.id)
                continue;
            QJsonObject speaker = base;
            speaker.insert(QStringLiteral("label"), label);
            result.speakers.append(speaker);
            anyLabel = true;
        }
        if (!anyLabel)
            result.speakers.append(base);
        const QString noteName = person.noteName.trimmed();
        if (!noteName.isEmpty() && noteName != name)
            result.renames.append(QJsonObject{{QStringLiteral("from"), noteName}, {QStringLiteral("to"), name}});
    }
    QHash<QString, QString> names;
    for (const QString &label : labels) {
        const QString id = assignment.value(label);
        // An id that matches no person gives an empty name as well, and blank names take no part
        // in merging.
        names.insert(label, id.isEmpty() ? QString() : nameOfPerson.value(id));
    }
    result.merges = mergesFrom(labels, names);
    return result;
}

NamingResult confirmVoice(const WhoSpokeCard &card, const QList<NoteSpeaker> &speakers, const QString &label,
                          const QString &name)
{
    // The guesses are cleared in a copy, because editorStart would turn each into an assigned
    // person and confirming one voice would then save the names guessed for the others.
    WhoSpokeCard unguessed = card;
    for (WhoSpokeVoice &voice : unguessed.voices)
        voice.guessName.reset();
    NamingStart start = editorStart(unguessed, speakers);
    const QString chosen = name.trimmed();
    qsizetype at = personNamed(start.people, chosen);
    // A blank name lands here too, as no person in the start state has one. editorResult skips the
    // person made for it, so the voice gets no speaker entry.
    if (at < 0) {
        start.people.append(EditorPerson{QStringLiteral("c:") + label, chosen, {}, {}});
        at = start.people.size() - 1;
    }
    // Replaces the person the voice had before. That person stays in the list and is written
    // without a label when no other voice is theirs.
    start.assignment.insert(label, start.people.at(at).id);
    QStringList labels;
    for (const WhoSpokeVoice &voice : card.voices)
        labels.append(voice.label);
    return editorResult(start.people, start.assignment, labels);
}

QJsonObject cardWithMerges(const WhoSpokeCard &card, const QHash<QString, QString> &merges)
{
    QList<WhoSpokeVoice> voices = card.voices;
    for (WhoSpokeVoice &voice : voices) {
        // A voice missing from the merges has its old target cleared, so a merge that no longer
        // holds is not stored again.
        const auto merged = merges.constFind(voice.label);
        voice.mergedInto = merged == merges.constEnd() ? std::nullopt : std::optional<QString>(*merged);
    }
    return card.withVoices(voices);
}

QString voiceDisplayName(const QString &label)
{
    if (const std::optional<QString> number = voiceNumber(label))
        return l10nText(QStringLiteral("Speaker ") + *number, QStringLiteral("ပြောသူ ") + *number);
    return label;
}

QStringList confirmOtherNames(const QList<NoteSpeaker> &speakers, const QString &guessed)
{
    QStringList others;
    for (const QString &name : peopleOf(speakers)) {
        if (name == guessed.trimmed())
            continue;
        others.append(name);
        if (others.size() == 4)
            break;
    }
    return others;
}

} // namespace corvella
