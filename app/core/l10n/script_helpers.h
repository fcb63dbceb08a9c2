#pragma once

#include <QString>

#include <optional>

namespace corvella {

// True when the text holds a character of the Myanmar blocks (U+1000-U+109F, U+A9E0-U+A9FF, U+AA60-U+AA7F).
bool hasMyanmar(const std::optional<QString> &text);

// Font size and line height for bodies of reading text. Burmese needs taller lines for its stacked marks:
// 26 logical pixels per line instead of 22. lineHeight is a factor of the font size (QML's
// Text.ProportionalHeight); every other attribute of the base style stays as it is.
struct ReadingBodyStyle
{
    double fontPixelSize = 15;
    double lineHeight = 22.0 / 15.0;
    double lineHeightPixels() const { return fontPixelSize * lineHeight; }
};

ReadingBodyStyle readingBodyStyle(const QString &text);

// Where the text's first `count` user-perceived characters end (Unicode extended grapheme clusters, so that a
// Burmese letter keeps its vowel signs and medials), or -1 when the text holds no more than `count` of them.
// Qt's own boundary finder cuts some Burmese syllables apart (a consonant with two vowel signs), so ICU counts.
qsizetype graphemeCutPosition(const QString &text, int count);

} // namespace corvella
