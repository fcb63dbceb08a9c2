/*
 * Converts flashcard and quiz sets between JSON and the app's types. tryParse picks the list that
 * belongs to the kind, turns each entry into a card or question through the helpers, and drops
 * entries that do not fit instead of refusing the whole set. toJson writes the same layout back,
 * so its output can be parsed again, and toVariantMap builds on it.
 */
#include "domain/study/models/practice_set.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace corvella {

namespace {

// A minute of at least 0, truncated; anything else is unknown.
std::optional<int> practiceMinuteOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double minute = value.toDouble();
    // The upper bound comes before the cast because converting a double beyond the range of int is
    // undefined. 12.9 becomes 12, while -0.5 is refused and not rounded up to 0.
    if (!std::isfinite(minute) || minute < 0 || minute > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(std::trunc(minute));
}

// Choices are shown as text: a number or a flag in the list still reads as itself.
QString practiceChoiceText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // A whole number gets no decimal point: 2.0 reads "2".
        return QString::number(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

std::optional<StudyCard> practiceCardOf(const QJsonValue &value)
{
    const QJsonObject card = value.toObject();
    // toObject gives an empty object for any other type, so the lookups above the check are
    // harmless. Both texts must be strings, but a bad minute costs only the minute, not the card.
    if (!value.isObject() || !card.value(QStringLiteral("q")).isString() || !card.value(QStringLiteral("a")).isString())
        return std::nullopt;
    return StudyCard{card.value(QStringLiteral("q")).toString(), card.value(QStringLiteral("a")).toString(),
                     practiceMinuteOf(card.value(QStringLiteral("minute")))};
}

std::optional<StudyQuestion> practiceQuestionOf(const QJsonValue &value)
{
    const QJsonObject question = value.toObject();
    const QJsonValue choices = question.value(QStringLiteral("choices"));
    const QJsonValue answer = question.value(QStringLiteral("answer"));
    // The answer is an index into the four choices, so it must lie from 0 up to but not including
    // 4. Written as a negated range, the test would refuse NaN as well.
    if (!value.isObject() || !question.value(QStringLiteral("q")).isString() || !choices.isArray()
        || choices.toArray().size() != 4 || !answer.isDouble() || !(answer.toDouble() >= 0 && answer.toDouble() < 4))
        return std::nullopt;
    StudyQuestion made;
    made.q = question.value(QStringLiteral("q")).toString();
    // Every choice yields exactly one text, even an odd one, so the answer index keeps pointing at
    // the same place.
    for (const QJsonValue &choice : choices.toArray())
        made.choices.append(practiceChoiceText(choice));
    // Cuts a fraction off: 3.9 passes the check above and becomes 3, still a valid index.
    made.answer = int(std::trunc(answer.toDouble()));
    const QJsonValue why = question.value(QStringLiteral("why"));
    // The explanation is optional; a missing one, or one that is not text, becomes empty and the
    // question is kept.
    made.why = why.isString() ? why.toString() : QString();
    made.minute = practiceMinuteOf(question.value(QStringLiteral("minute")));
    return made;
}

void putPracticeMinute(QJsonObject &into, const std::optional<int> &minute)
{
    // An unknown minute is left out rather than written as 0, which would read back as a real
    // minute.
    if (minute)
        into.insert(QStringLiteral("minute"), *minute);
}

} // namespace

std::optional<PracticeSet> PracticeSet::tryParse(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject map = value.toObject();
    const QJsonValue kindValue = map.value(QStringLiteral("kind"));
    // A kind that is not a string is passed as none; without a recognised kind there is no telling
    // which list to read.
    const std::optional<StudyKind> kind =
        studyKindFromName(kindValue.isString() ? std::optional<QString>(kindValue.toString()) : std::nullopt);
    if (!kind)
        return std::nullopt;
    PracticeSet set;
    set.kind = *kind;
    // Only the list named for the kind is looked at; a "questions" list in a flashcard set is
    // ignored.
    const QJsonValue list = map.value(*kind == StudyKind::Flashcards ? QStringLiteral("cards") : QStringLiteral("questions"));
    if (!list.isArray())
        return std::nullopt;
    for (const QJsonValue &element : list.toArray()) {
        if (*kind == StudyKind::Flashcards) {
            // Entries that do not fit are skipped one by one: three cards of which one lacks "a"
            // give a set of two, in their original order.
            if (const std::optional<StudyCard> card = practiceCardOf(element))
                set.cards.append(*card);
        } else if (const std::optional<StudyQuestion> question = practiceQuestionOf(element)) {
            set.questions.append(*question);
        }
    }
    // A set left with no usable entry counts as unparsable, so callers never get an empty one from
    // here.
    if (set.count() == 0)
        return std::nullopt;
    return set;
}

QJsonObject PracticeSet::toJson() const
{
    QJsonArray items;
    // Both lists go into the one array, which is stored under the name for the kind. This relies
    // on only the matching list being filled, as tryParse leaves it.
    for (const StudyCard &card : cards) {
        QJsonObject item{{QStringLiteral("q"), card.q}, {QStringLiteral("a"), card.a}};
        putPracticeMinute(item, card.minute);
        items.append(item);
    }
    for (const StudyQuestion &question : questions) {
        QJsonObject item{{QStringLiteral("q"), question.q},
                         {QStringLiteral("choices"), QJsonArray::fromStringList(question.choices)},
                         {QStringLiteral("answer"), question.answer},
                         {QStringLiteral("why"), question.why}};
        putPracticeMinute(item, question.minute);
        items.append(item);
    }
    return {{QStringLiteral("kind"), studyKindName(kind)},
            {kind == StudyKind::Flashcards ? QStringLiteral("cards") : QStringLiteral("questions"), items}};
}

QVariantMap PracticeSet::toVariantMap() const
{
    QVariantMap map = toJson().toVariantMap();
    // The count is added here for readers of the map and is not part of toJson.
    map.insert(QStringLiteral("count"), count());
    return map;
}

} // namespace corvella
