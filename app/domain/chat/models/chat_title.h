#pragma once

#include <QString>

namespace corvella {

// The title a new conversation takes from its first question: runs of white space become one space, the ends
// are trimmed, and a text of more than 60 user-perceived characters keeps its first 60 (without trailing
// space) followed by "…". Characters are counted as grapheme clusters, so a Burmese syllable is never split.
QString chatTitleFromQuestion(const QString &question);

} // namespace corvella
