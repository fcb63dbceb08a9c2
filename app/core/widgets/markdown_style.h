#pragma once

#include <QColor>
#include <QFont>

#include <array>

namespace corvella {

// Fixed line heights in logical pixels for the kinds of block; 0 keeps the font's own line spacing. Views that
// set a script's taller lines (Burmese) give them here instead of scaling the font.
struct MarkdownLineHeights
{
    qreal body = 0;                    // paragraphs and list items
    std::array<qreal, 6> headings{};   // heading 1 to 6
    qreal table = 0;                   // header and body cells
};

// The look of rendered Markdown: the base text style and the colours and type styles it borrows from the
// app theme.
struct MarkdownStyle
{
    QFont base;
    QColor text;
    QColor primary;        // links, block-quote border
    QColor quoteText;      // the theme's body-small colour
    QColor divider;        // horizontal rules
    QColor codeBackground; // inline code and code blocks
    std::array<QFont, 6> headings; // heading 1 to 6
    QString monospaceFamily = QStringLiteral("monospace");
    MarkdownLineHeights lineHeights;
    qreal blockSpacing = 8;    // below each block
    qreal listIndent = 22;     // per list level
    QColor bulletColour;       // invalid: the text colour
    int bulletWeight = 0;      // 0: the text's weight
    bool softBreaksKept = false; // a single line break inside a paragraph stays a line break
};

// The viewer's style sheet from the app theme's light or dark look, with the user's text scale.
MarkdownStyle markdownStyleFor(bool dark, double textScale = 1.0);
// Release notes: taller lines (1.45), teal bullets at the heaviest weight, an indent of 18, 6 between blocks,
// and line breaks kept as written.
MarkdownStyle releaseNotesStyleFor(bool dark, double textScale = 1.0);

} // namespace corvella
