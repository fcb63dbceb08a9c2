#pragma once

// Rewriting a simple note's text in another style or language, revealed word by word, and switching a note
// between its simple and summary presentations.

#include "core/api/api_records.h"
#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace corvella {

// The time between two steps of the reveal.
inline constexpr std::chrono::milliseconds kTypewriterTick{22};

// The text's words: split at every single space, so line breaks stay inside words and two spaces give an
// empty word; joined again with single spaces they give the text back.
QStringList typewriterWords(const QString &text);
// Words shown per step: 1 up to 150 words, 2 up to 400, else 4, so a long text does not take long.
int typewriterStep(int wordCount);

struct TypewriterHooks
{
    // False once the page has gone or another reveal took over: the reveal stops at once.
    std::function<bool()> alive;
    // Shows the revealed part, always a prefix of the text.
    std::function<void(const QString &revealed)> show;
    // Waits one tick.
    std::function<QCoro::Task<>()> tick;
};

// Reveals the text step by step, then shows it whole. True when it ran to its end.
QCoro::Task<bool> runTypewriter(QString text, TypewriterHooks hooks);

// What the user chose in the picker.
struct RewriteChoice
{
    std::optional<QString> styleId;
    QString language;
};

struct RewriteServices
{
    std::function<QCoro::Task<RefineResult>(QString language, std::optional<QString> styleId, QString text)> refine;
    // Keeps the replaced text as a version; a failure is only logged.
    std::function<QCoro::Task<>(QJsonObject row)> insertVersion;
    // Throws when refused.
    std::function<QCoro::Task<std::optional<Note>>(QString noteId, QJsonObject columns)> updateColumns;
    std::function<void(QString name, QVariantMap parameters)> track;
    // The word-by-word reveal of the new text; completes when it has finished or stopped.
    std::function<QCoro::Task<>(QString noteId, QString text)> reveal;
    std::function<QCoro::Task<>(QString noteId)> refreshOne;
    std::function<void(QString noteId)> reloadVersions;
};

// Rewrites the note's original text (its refined text when the original is empty). The refined text it
// replaces, when not blank, is kept as a version first. A reply without text is a failure and writes
// nothing. Failures reach the caller.
QCoro::Task<> rewriteNote(RewriteServices services, Note note, RewriteChoice choice);

struct TierServices
{
    std::function<QCoro::Task<std::optional<Note>>(QString noteId, QJsonObject columns)> updateColumns;
    std::function<QCoro::Task<>(QString noteId)> refreshOne;
};

// Switches the note to "summary" or "simple". False, writing nothing, when the note is already in that
// mode. Failures reach the caller.
QCoro::Task<bool> setNoteTier(TierServices services, Note note, QString tier);

} // namespace corvella
