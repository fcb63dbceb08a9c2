#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace corvella {

// What a practice set is: a deck of flashcards or a four-choice quiz.
enum class StudyKind { Flashcards, Quiz };

// "flashcards" or "quiz": the kind as the set's JSON and the making request write it.
QString studyKindName(StudyKind kind);

// The kind named exactly "flashcards" or "quiz"; any other text, and none, is no kind.
std::optional<StudyKind> studyKindFromName(const std::optional<QString> &name);

} // namespace corvella
