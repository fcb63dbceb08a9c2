/*
 * Holds the text rules of the paste screen as pure functions: the title, the need to save, and
 * where pasted text and caret go.
 */
#include "features/imports/paste_refine/paste_refine_rules.h"

namespace corvella {

QString textNoteTitle(const QString &text)
{
    constexpr qsizetype kMaxTitle = 60;
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    // A first line of 60 is kept whole; one of 61 becomes its first 60 plus the ellipsis.
    if (firstLine.size() <= kMaxTitle)
        return firstLine;
    return firstLine.left(kMaxTitle) + QStringLiteral("\u2026");
}

bool textNeedsSave(const QString &text, const QString &lastSaved)
{
    // Only text is trimmed here, so lastSaved must be stored trimmed, or unchanged text would
    // count as new.
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed != lastSaved;
}

} // namespace corvella

namespace corvella {

PastedText pasteOverSelection(const QString &text, const QString &pasted, int selectionStart, int selectionEnd)
{
    // In "hello", pasting "XY" over 1 to 3 gives "hXYlo" with the caret at 3; the reversed range 4
    // to 2 is invalid and gives "helloXY" with the caret at 7.
    const bool valid = selectionStart >= 0 && selectionStart <= selectionEnd && selectionEnd <= text.size();
    const int start = valid ? selectionStart : int(text.size());
    const int end = valid ? selectionEnd : int(text.size());
    return {text.left(start) + pasted + text.mid(end), start + int(pasted.size())};
}

} // namespace corvella
