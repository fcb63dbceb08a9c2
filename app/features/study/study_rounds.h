#pragma once

// The arithmetic of a practice run, without a view: the order of a flashcard round, the stored memory of the
// cards still being learned, what a released swipe means, the quiz score and an explanation's minute.

#include "domain/study/models/study_question.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// Every index below count that is in missed, ascending, then every other one, ascending. Missed values outside
// 0 to count - 1 change nothing.
QList<int> studyRoundOrder(int count, const QList<int> &missed);

// The stored memory of a deck of count cards: each entry a decimal index; entries that do not parse or fall
// outside the deck are dropped, as are repeats (first one kept).
QList<int> studyMissedFromStored(const QStringList &stored, int count);
// The memory as it is stored: the indices in decimal, in the order they were missed.
QStringList studyMissedToStored(const QList<int> &missed);
// The preferences key of a set's memory.
QString studyMissedKey(const QString &sessionId);

// What a released card does.
enum class StudySwipe { Back, Known, Learning };
// A card let go at offset dragX (logical px, right positive) with the drag's velocity (px/s): from 90 px off,
// or faster than 700 px/s, it flies out; the offset's side decides once it has moved at all, the velocity's
// otherwise. Slower and closer, it springs back.
StudySwipe studySwipeOutcome(double dragX, double velocity);

// Whether a score card celebrates: motion allowed, a total of at least one and at least 80 % of it.
bool studyShowsBurst(int score, int total, bool reducedMotion);

// The picks (-1 for none) that equal their question's answer, over the positions both lists have.
int studyQuizScore(const QList<StudyQuestion> &questions, const QList<int> &picks);

// The text with the suffix placed before a final full stop or "။" (and the blanks after it), so the sentence
// keeps its mark after the suffix; the text unchanged without a suffix.
QString studyWithMinute(const QString &text, const std::optional<QString> &suffix);

} // namespace corvella
