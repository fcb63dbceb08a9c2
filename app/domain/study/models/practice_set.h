#pragma once

#include "domain/study/models/study_card.h"
#include "domain/study/models/study_kind.h"
#include "domain/study/models/study_question.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QVariantMap>

#include <optional>

namespace corvella {

// A deck of flashcards (its cards, no questions) or a quiz (its questions, no cards).
struct PracticeSet
{
    StudyKind kind = StudyKind::Flashcards;
    QList<StudyCard> cards;
    QList<StudyQuestion> questions;

    // The cards of a deck, the questions of a quiz.
    int count() const { return int(kind == StudyKind::Flashcards ? cards.size() : questions.size()); }

    // The set from its JSON form ({"kind", "cards"} or {"kind", "questions"}), or none: a value that is not a
    // map, an unknown kind (of any type), a missing list or a list without one usable element. Elements that
    // are not usable are skipped. Never throws, so one malformed stored set cannot fail a whole list.
    static std::optional<PracticeSet> tryParse(const QJsonValue &value);

    // The JSON form again (minutes only where known).
    QJsonObject toJson() const;
    // The same for views: kind, count, and cards or questions as lists of maps.
    QVariantMap toVariantMap() const;

    bool operator==(const PracticeSet &) const = default;
};

} // namespace corvella
