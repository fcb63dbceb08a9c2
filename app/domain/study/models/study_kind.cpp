/*
 * Maps each kind to its text and back by exact, case-sensitive comparison, so a name written here
 * reads back as the same kind.
 */
#include "domain/study/models/study_kind.h"

namespace corvella {

QString studyKindName(StudyKind kind)
{
    return kind == StudyKind::Flashcards ? QStringLiteral("flashcards") : QStringLiteral("quiz");
}

std::optional<StudyKind> studyKindFromName(const std::optional<QString> &name)
{
    if (name == QLatin1String("flashcards"))
        return StudyKind::Flashcards;
    if (name == QLatin1String("quiz"))
        return StudyKind::Quiz;
    return std::nullopt;
}

} // namespace corvella
