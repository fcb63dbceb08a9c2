#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// One quiz question: exactly four choices, the index of the right one (0 to 3), why it is right (empty when
// the set says nothing) and the minute of the recording it is about, when known.
struct StudyQuestion
{
    QString q;
    QStringList choices;
    int answer = 0;
    QString why;
    std::optional<int> minute;

    bool operator==(const StudyQuestion &) const = default;
};

} // namespace corvella
