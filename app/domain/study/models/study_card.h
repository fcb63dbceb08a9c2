#pragma once

#include <QString>

#include <optional>

namespace corvella {

// One flashcard: a question, its answer and the minute of the recording it is about, when known.
struct StudyCard
{
    QString q;
    QString a;
    std::optional<int> minute;

    bool operator==(const StudyCard &) const = default;
};

} // namespace corvella
