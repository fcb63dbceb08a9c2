#pragma once

#include <QString>

namespace corvella::codeshape {

// The text of a C++ source with its comments, string and character literals and preprocessor lines turned into
// spaces, so that braces and names in them no longer count. Line breaks stay where they were, so a position
// still has its line.
QString codeOnly(const QString &source);

// The 1-based line of a position in a text.
int lineAt(const QString &text, qsizetype position);

} // namespace corvella::codeshape
