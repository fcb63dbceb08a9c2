#include "text_layout/myanmar_line_breaks.h"

#include <QFont>
#include <QTextLayout>

namespace corvella {

namespace {

constexpr char16_t kAsat = 0x103A;
constexpr char16_t kVirama = 0x1039;
constexpr char16_t kDotBelow = 0x1037;

bool isBurmese(char16_t c)
{
    return c >= 0x1000 && c <= 0x109F;
}

// No-break space, narrow no-break space and word joiner: a line never breaks next to them. Qt's Myanmar
// tailoring breaks around them all the same, so the number and the classifier of "5 ခု" would part.
bool gluesNeighbours(char16_t c)
{
    return c == 0x00A0 || c == 0x202F || c == 0x2060;
}

bool isBurmeseDigit(char16_t c)
{
    return c >= 0x1040 && c <= 0x1049;
}

// The code points that may begin a syllable: consonants, independent vowels, digits and the signs that
// stand alone.
bool maySyllableStart(char16_t c)
{
    return (c >= 0x1000 && c <= 0x102A) || (c >= 0x103F && c <= 0x1049) || (c >= 0x104C && c <= 0x1055);
}

} // namespace

std::optional<bool> myanmarLineBreakBefore(QStringView text, qsizetype pos)
{
    if (pos <= 0 || pos >= text.size())
        return std::nullopt;
    const char16_t c = text[pos].unicode();
    const char16_t prev = text[pos - 1].unicode();
    if (gluesNeighbours(c) || gluesNeighbours(prev))
        return false;
    if (!isBurmese(c) || !isBurmese(prev))
        return std::nullopt;
    // The dot below is written before the asat ("င့်"), so the asat that closes a consonant may follow it.
    qsizetype after = pos + 1;
    while (after < text.size() && text[after].unicode() == kDotBelow)
        ++after;
    const char16_t next = after < text.size() ? text[after].unicode() : 0;
    if (isBurmeseDigit(prev) && isBurmeseDigit(c))
        return false;
    return maySyllableStart(c) && prev != kVirama && next != kAsat && next != kVirama;
}

bool syllableLineBreaksActive()
{
    // "တယ်" is two clusters to Qt's own tailoring, which would break before "ယ်" in a line too narrow for
    // the word; corrected, the word stays whole.
    const QString word = QStringLiteral(u"ပါတယ်");
    QTextLayout layout(word, QFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts == QList<int>{0, 2};
}

} // namespace corvella
