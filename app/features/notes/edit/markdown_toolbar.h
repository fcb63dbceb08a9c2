#pragma once

// The formatting buttons of the note editor, as edits of the editor's plain text. Positions are UTF-16 code
// units, as the text field gives them. A field that never had a selection reports negative positions; the
// edits then work at the end of the text.

#include <QList>
#include <QString>

namespace corvella {

// The editor's whole value after a button: its text and what is selected (a caret when start equals end).
struct MarkdownEdit
{
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    bool operator==(const MarkdownEdit &) const = default;
};

// Puts before and after around the selection; the former selection stays selected between them, and with
// nothing selected the caret stands between the two.
MarkdownEdit markdownWrap(const QString &text, int start, int end, const QString &before, const QString &after);

// Puts the prefix at the start of the line that holds the selection's start; the selection becomes a caret
// moved along by the prefix.
MarkdownEdit markdownLinePrefix(const QString &text, int start, int end, const QString &prefix);

// Turns the selection into a link whose address is the placeholder "url", which ends up selected so that
// typing replaces it.
MarkdownEdit markdownLink(const QString &text, int start, int end);

// One button of the toolbar: what it does and how it shows.
struct MarkdownToolbarButton
{
    enum class Kind { wrap, linePrefix, link };
    Kind kind = Kind::wrap;
    QString before; // the marker, or the line prefix
    QString after;
    QString icon;   // an icon name, or empty for a text face
    QString face;   // "H1", "H2": the same in every language
    QString tooltipEn;
    QString tooltipMy;
};

// The eight buttons in their order: bold, italic, heading 1 and 2, bulleted and numbered list, quote, link.
const QList<MarkdownToolbarButton> &markdownToolbarButtons();

// Applies one of the buttons to the editor's value.
MarkdownEdit applyMarkdownButton(const MarkdownToolbarButton &button, const QString &text, int start, int end);

} // namespace corvella
