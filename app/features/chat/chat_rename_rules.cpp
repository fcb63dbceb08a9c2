/*
 * Limits and counts conversation titles for the rename field, taking the limit and the cut from
 * the chat domain.
 */
#include "features/chat/chat_rename_rules.h"

#include "domain/chat/actions/chat_session_actions.h"

#include <QTextBoundaryFinder>

namespace corvella {

int ChatRenameRules::maxLength() const
{
    return chatTitleMaxLength;
}

QString ChatRenameRules::clip(const QString &text) const
{
    return chatTitleForField(text);
}

int ChatRenameRules::length(const QString &text) const
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Gives -1 past the end, so an empty text counts 0; "e" with a combining accent counts 1.
    while (graphemes.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace corvella
