/*
 * Guesses the names of the voices in a recorded note from what was said in it. The note's segments
 * become a list of turns in time order, and for each voice two rules are tried on it: first
 * whether the voice introduces itself, then whether the turn before its first one ends with a
 * name. The guesses go into the note's who_spoke and into the reply. A voice is tied to its turns
 * by its label alone, trimmed on both sides.
 */
#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"
#include "rest/row_writer.h"
#include "speech/job_notes.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace corvella::backend {
namespace {

struct SpokenTurn
{
    qint64 startMs = 0;
    QString label;
    QString text;
};

// A guess from the voice's own words has confidence "high", one from somebody else's words
// "medium"; evidence is the sentence the name was found in.
struct NameGuess
{
    QString name;
    QString confidence;
    QString evidence;
};

// Segments without words are dropped, so the turn before another one is always one with text. A
// value that is not an array gives an empty list, and a missing start_ms counts as 0 and sorts to
// the front.
QList<SpokenTurn> turnsOf(const QJsonValue &segments)
{
    QList<SpokenTurn> turns;
    for (const QJsonValue &value : segments.toArray()) {
        const QJsonObject segment = value.toObject();
        const QString text = segment.value(QStringLiteral("text")).toString().trimmed();
        if (text.isEmpty())
            continue;
        turns.append(SpokenTurn{qint64(segment.value(QStringLiteral("start_ms")).toDouble()),
                                segment.value(QStringLiteral("speaker_label")).toString().trimmed(), text});
    }
    // Stable, so turns that start at the same millisecond keep their stored order; addressedName
    // depends on which turn comes just before.
    std::stable_sort(turns.begin(), turns.end(),
                     [](const SpokenTurn &a, const SpokenTurn &b) { return a.startMs < b.startMs; });
    return turns;
}

// The sentence of the text around the given position, for the evidence of a guess.
QString sentenceAround(const QString &text, qsizetype at)
{
    static const QRegularExpression ends(QStringLiteral("[.!?]"));
    const qsizetype before = text.lastIndexOf(ends, std::max<qsizetype>(at - 1, 0));
    const qsizetype after = text.indexOf(ends, at);
    const qsizetype from = before < 0 || before >= at ? 0 : before + 1;
    const qsizetype to = after < 0 ? text.size() : after + 1;
    return text.mid(from, to - from).trimmed();
}

// "I'm Maya", "my name is Maya", "this is Maya": the voice says who it is.
std::optional<NameGuess> introducedName(const QList<SpokenTurn> &turns, const QString &label)
{
    static const QRegularExpression introduction(
        QStringLiteral("(?<![\\p{L}])(?:I['’]m|I am|[Mm]y name is|[Tt]his is)\\s+(\\p{Lu}\\p{L}+)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // The turns are in time order, so the earliest introduction wins over later ones.
    for (const SpokenTurn &turn : turns) {
        if (turn.label != label)
            continue;
        const QRegularExpressionMatch match = introduction.match(turn.text);
        if (match.hasMatch())
            return NameGuess{match.captured(1), QStringLiteral("high"), sentenceAround(turn.text, match.capturedStart(1))};
    }
    return std::nullopt;
}

// "… over to you, Maya.": the turn just before the voice's first one ends by calling it by its name.
std::optional<NameGuess> addressedName(const QList<SpokenTurn> &turns, const QString &label)
{
    // Trailing punctuation and spaces may follow the name, but no further word: "Over to you,
    // Maya." gives "Maya", "Maya, go ahead." gives nothing.
    static const QRegularExpression calledAtEnd(QStringLiteral("(\\p{Lu}\\p{L}+)\\W*$"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    // Only the voice's first turn is looked at. When the turn before it gives no name the search
    // ends, as a name said before a later turn is not tried.
    for (qsizetype i = 0; i < turns.size(); ++i) {
        if (turns.at(i).label != label)
            continue;
        if (i == 0 || turns.at(i - 1).label == label)
            return std::nullopt;
        const QString &previous = turns.at(i - 1).text;
        const QRegularExpressionMatch match = calledAtEnd.match(previous);
        if (!match.hasMatch() || match.captured(1) == QStringLiteral("I"))
            return std::nullopt;
        return NameGuess{match.captured(1), QStringLiteral("medium"), sentenceAround(previous, match.capturedStart(1))};
    }
    return std::nullopt;
}

// Names for the voices of the caller's own note, from what was said in it; written into the note's who_spoke
// with the time they were suggested, so that the app asks once per note.
void whoSpokeNames(FunctionCall &call)
{
    if (!acceptBody(call, {{"noteId"}}))
        return;
    const QString noteId = call.body.value("noteId").toString().toLower();
    BackendContext &context = *call.context;
    // A malformed id and a note of another user get the same 404 as a missing note, so the reply
    // does not tell them apart.
    if (!isUuidText(noteId) || !ownsNote(context, call.caller.userId, noteId)) {
        replyError(call, 404, QStringLiteral("Note not found"));
        return;
    }
    QSqlQuery found = context.db.exec(QStringLiteral("SELECT rowid FROM notes WHERE id = ?"), {noteId});
    if (!found.next()) {
        replyError(call, 404, QStringLiteral("Note not found"));
        return;
    }
    RowWriter writer(call.context);
    const qint64 rowid = found.value(0).toLongLong();
    const QJsonObject note = writer.readRow(QStringLiteral("notes"), rowid);
    QJsonObject whoSpoke = note.value(QStringLiteral("who_spoke")).toObject();
    QJsonArray voices = whoSpoke.value(QStringLiteral("voices")).toArray();
    // Returns without writing, so names_suggested_at stays as it was and the names can still be
    // asked for once the voices are done. A note with a single voice gets no names.
    if (whoSpoke.value(QStringLiteral("status")).toString() != QStringLiteral("done") || voices.size() < 2) {
        replyJson(call, 200, QJsonObject{{"voices", QJsonArray()}});
        return;
    }
    const QList<SpokenTurn> turns = turnsOf(note.value(QStringLiteral("segments")));
    QJsonArray answered;
    // The entry refers into the array, but the voice taken from it is a copy, so the changed copy
    // has to be assigned back.
    for (QJsonValueRef entry : voices) {
        QJsonObject voice = entry.toObject();
        const QString label = voice.value(QStringLiteral("label")).toString().trimmed();
        std::optional<NameGuess> guess = introducedName(turns, label);
        if (!guess)
            guess = addressedName(turns, label);
        // A voice without a guess stays in the note as it was and is left out of the reply.
        if (label.isEmpty() || !guess)
            continue;
        const QJsonObject written{{"name", guess->name}, {"confidence", guess->confidence}, {"evidence", guess->evidence}};
        voice.insert(QStringLiteral("guess"), written);
        entry = voice;
        answered.append(QJsonObject{{"label", label}, {"name", guess->name}, {"confidence", guess->confidence},
                                    {"evidence", guess->evidence}});
    }
    // The voices were taken out as a copy as well; without putting them back the guesses would be
    // in the reply but not in the note.
    whoSpoke.insert(QStringLiteral("voices"), voices);
    // Set even when no name was found, so a note without names also counts as asked.
    whoSpoke.insert(QStringLiteral("names_suggested_at"), context.clock.timestamp());
    writer.updateRow(QStringLiteral("notes"), rowid, QJsonObject{{"who_spoke", whoSpoke}});
    replyJson(call, 200, QJsonObject{{"voices", answered}});
}

} // namespace

void registerWhoSpokeNamesFunction(BackendContext &context)
{
    // The handler uses the caller without calling acceptUser, so it is added with true like the
    // other handlers that do so.
    context.functions->add(QStringLiteral("who-spoke-names"), whoSpokeNames, true);
}

} // namespace corvella::backend
