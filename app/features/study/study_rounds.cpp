/*
 * Plain functions for a practice run that keep no state between calls, so each result follows from
 * the arguments alone. The memory of missed cards makes a round trip: stored strings become
 * indices, the indices put those cards at the head of a round, and they turn back into strings for
 * storage. Swipe, score, burst and suffix stand apart from that path.
 */
#include "features/study/study_rounds.h"

#include <QSet>

#include <cmath>

namespace corvella {

namespace {

constexpr double kFlickOffset = 90;
constexpr double kFlickVelocity = 700;
const QString kBurmeseSentenceMark = QStringLiteral("။");

} // namespace

QList<int> studyRoundOrder(int count, const QList<int> &missed)
{
    QList<int> first;
    QList<int> rest;
    // The set only answers membership; the loop over 0 to count - 1 gives the order and drops
    // repeats. Count 5 with missed 3, 1, 9 gives 1, 3, 0, 2, 4.
    const QSet<int> marked(missed.begin(), missed.end());
    for (int i = 0; i < count; ++i)
        (marked.contains(i) ? first : rest).append(i);
    return first + rest;
}

QList<int> studyMissedFromStored(const QStringList &stored, int count)
{
    QList<int> missed;
    for (const QString &entry : stored) {
        bool ok = false;
        const int index = entry.toInt(&ok, 10);
        // A negative index would be written back for ever though no card has it.
        if (ok && index >= 0 && index < count && !missed.contains(index))
            missed.append(index);
    }
    return missed;
}

QStringList studyMissedToStored(const QList<int> &missed)
{
    QStringList stored;
    for (int index : missed)
        stored.append(QString::number(index));
    return stored;
}

QString studyMissedKey(const QString &sessionId)
{
    return QStringLiteral("study-missed:") + sessionId;
}

StudySwipe studySwipeOutcome(double dragX, double velocity)
{
    // Both limits must hold to spring back, and they differ at the edge: exactly 90 px flies out,
    // exactly 700 px/s does not.
    if (std::abs(dragX) < kFlickOffset && std::abs(velocity) <= kFlickVelocity)
        return StudySwipe::Back;
    // The side of the offset beats the velocity: released at -20 px while moving right at 900
    // px/s, the card counts as Learning.
    const bool knew = dragX != 0 ? dragX > 0 : velocity > 0;
    return knew ? StudySwipe::Known : StudySwipe::Learning;
}

bool studyShowsBurst(int score, int total, bool reducedMotion)
{
    // The total is tested before the division, so an empty quiz gives false. 4 of 5 is enough, 7
    // of 9 is not.
    return !reducedMotion && total >= 1 && double(score) / double(total) >= 0.8;
}

int studyQuizScore(const QList<StudyQuestion> &questions, const QList<int> &picks)
{
    int score = 0;
    const qsizetype shared = std::min(questions.size(), picks.size());
    for (qsizetype i = 0; i < shared; ++i) {
        if (picks.at(i) >= 0 && picks.at(i) == questions.at(i).answer)
            ++score;
    }
    return score;
}

QString studyWithMinute(const QString &text, const std::optional<QString> &suffix)
{
    if (!suffix)
        return text;
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    // Blanks after the last word would stand between it and the suffix.
    QString body = text.left(end);
    // The mark is cut off the body and put back last: "Done. " with the suffix "(4:05)" becomes
    // "Done (4:05)." and loses its trailing blank.
    QString mark;
    if (end > 0 && text.at(end - 1) == QLatin1Char('.')) {
        body = text.left(end - 1);
        mark = QStringLiteral(".");
    } else if (text.left(end).endsWith(kBurmeseSentenceMark)) {
        body = text.left(end - kBurmeseSentenceMark.size());
        mark = kBurmeseSentenceMark;
    }
    return body + QLatin1Char(' ') + *suffix + mark;
}

} // namespace corvella
