/*
 * Builds segments, speakers and analysis JSON with short calls, so the tests spell out only the
 * values that matter to them.
 */
#pragma once

// Small notes for the body card's rule tests.

#include "domain/notes/models/note.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvella::testing {

// The name comes last here so it can be omitted, although the struct places it before the text.
inline NoteSegment segment(qint64 startMs, std::optional<qint64> endMs, std::optional<QString> label, QString text,
                           std::optional<QString> name = std::nullopt)
{
    return NoteSegment{startMs, endMs, std::move(label), std::move(name), std::move(text)};
}

inline NoteSpeaker speaker(QString name, QString label)
{
    return NoteSpeaker{std::move(name), std::nullopt, std::move(label)};
}

// Share and turns are fixed filler. The guess object is added only for a non-empty guess, so a
// voice without one lacks the key altogether.
inline QJsonObject voiceJson(const QString &label, qint64 ms, const QString &guess = {})
{
    QJsonObject voice{{"label", label}, {"share", 0.25}, {"ms", double(ms)}, {"turns", 3}};
    if (!guess.isEmpty())
        voice.insert("guess", QJsonObject{{"name", guess}, {"confidence", "high"}, {"evidence", ""}});
    return voice;
}

inline QJsonObject whoSpokeJson(const QString &status, const QJsonArray &voices)
{
    return QJsonObject{{"status", status}, {"voices", voices}};
}

} // namespace corvella::testing
