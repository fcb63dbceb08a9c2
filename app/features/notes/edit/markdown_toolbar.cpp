/*
 * Implements the editor's formatting buttons as pure functions from a text and selection to a new
 * text and selection. Each edit first normalises the selection through selectionOf, then changes a
 * copy and computes where the selection lands. The button table supplies the markers, and
 * applyMarkdownButton sends a button to the edit its kind names.
 */
#include "features/notes/edit/markdown_toolbar.h"

#include <algorithm>

namespace corvella {

namespace {

struct Range
{
    int start;
    int end;
};

// The selection as the toolbar reads it: ordered, inside the text, and the end of the text when the field
// has none yet.
Range selectionOf(const QString &text, int start, int end)
{
    const int length = int(text.size());
    // One negative position is enough to treat the selection as unset and work at the end of the
    // text.
    if (start < 0 || end < 0)
        return {length, length};
    // Handles backward and outdated selections: 7 to 2 in a text of 5 units becomes 2 to 5.
    const int from = std::clamp(std::min(start, end), 0, length);
    const int to = std::clamp(std::max(start, end), 0, length);
    return {from, to};
}

} // namespace

MarkdownEdit markdownWrap(const QString &text, int start, int end, const QString &before, const QString &after)
{
    const Range range = selectionOf(text, start, end);
    const QString selected = text.mid(range.start, range.end - range.start);
    QString next = text;
    next.replace(range.start, range.end - range.start, before + selected + after);
    // The selection shifts by the opening marker alone. Wrapping 2 to 5 of "a cat" in "**" gives
    // "a **cat**" with 4 to 7 selected; a bare caret at 5 gives "a cat****" with the caret at 7.
    const int from = range.start + int(before.size());
    return {next, from, from + int(selected.size())};
}

MarkdownEdit markdownLinePrefix(const QString &text, int start, int end, const QString &prefix)
{
    // At caret 0 the search would start from -1, which lastIndexOf reads as the last character, so
    // that case is handled apart. When no newline is found, -1 + 1 gives line start 0. In "ab\ncd"
    // with the caret at 4, the newline at 2 gives line start 3, and the prefix "# " moves the
    // caret to 6.
    const int caret = selectionOf(text, start, end).start;
    // The character before the caret is the last one that can end the previous line.
    const int lineStart = caret == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), caret - 1)) + 1;
    QString next = text;
    next.insert(lineStart, prefix);
    const int moved = caret + int(prefix.size());
    return {next, moved, moved};
}

MarkdownEdit markdownLink(const QString &text, int start, int end)
{
    const Range range = selectionOf(text, start, end);
    const QString selected = text.mid(range.start, range.end - range.start);
    QString next = text;
    next.replace(range.start, range.end - range.start, QLatin1Char('[') + selected + QStringLiteral("](url)"));
    // The 3 counts the "[", "]" and "(" before the address, and the 3 below is the length of
    // "url". Linking 2 to 5 of "a cat" gives "a [cat](url)" with 8 to 11 selected.
    const int url = range.start + int(selected.size()) + 3;
    return {next, url, url + 3};
}

const QList<MarkdownToolbarButton> &markdownToolbarButtons()
{
    using Kind = MarkdownToolbarButton::Kind;
    // Built once on the first call and then shared by reference. The values follow the field order
    // of MarkdownToolbarButton, so reordering those fields would shift them; each row fills either
    // the icon or the face.
    static const QList<MarkdownToolbarButton> buttons{
        {Kind::wrap, QStringLiteral("**"), QStringLiteral("**"), QStringLiteral("bold"), {}, QStringLiteral("Bold"),
         QStringLiteral("စာလုံးမည်း")},
        {Kind::wrap, QStringLiteral("_"), QStringLiteral("_"), QStringLiteral("italic"), {}, QStringLiteral("Italic"),
         QStringLiteral("စာလုံးစောင်း")},
        {Kind::linePrefix, QStringLiteral("# "), {}, {}, QStringLiteral("H1"), QStringLiteral("Heading 1"),
         QStringLiteral("ခေါင်းစဉ် 1")},
        {Kind::linePrefix, QStringLiteral("## "), {}, {}, QStringLiteral("H2"), QStringLiteral("Heading 2"),
         QStringLiteral("ခေါင်းစဉ် 2")},
        {Kind::linePrefix, QStringLiteral("- "), {}, QStringLiteral("bulleted-list"), {}, QStringLiteral("Bulleted list"),
         QStringLiteral("အချက်စာရင်း")},
        {Kind::linePrefix, QStringLiteral("1. "), {}, QStringLiteral("numbered-list"), {},
         QStringLiteral("Numbered list"), QStringLiteral("နံပါတ်စဉ် စာရင်း")},
        {Kind::linePrefix, QStringLiteral("> "), {}, QStringLiteral("quote"), {}, QStringLiteral("Quote"),
         QStringLiteral("ကောက်နုတ်ချက်")},
        {Kind::link, {}, {}, QStringLiteral("link"), {}, QStringLiteral("Link"), QStringLiteral("လင့်ခ်")},
    };
    return buttons;
}

MarkdownEdit applyMarkdownButton(const MarkdownToolbarButton &button, const QString &text, int start, int end)
{
    switch (button.kind) {
    case MarkdownToolbarButton::Kind::wrap:
        return markdownWrap(text, start, end, button.before, button.after);
    case MarkdownToolbarButton::Kind::linePrefix:
        return markdownLinePrefix(text, start, end, button.before);
    case MarkdownToolbarButton::Kind::link:
        return markdownLink(text, start, end);
    }
    // Reached only by a kind outside the enum's values; the text and positions go back as given,
    // without clamping.
    return {text, start, end};
}

} // namespace corvella
