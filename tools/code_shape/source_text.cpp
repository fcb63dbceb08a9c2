#include "source_text.h"

namespace corvella::codeshape {

namespace {

// Replaces text[from, to) by spaces, keeping line breaks.
void blank(QString &text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to && i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\n'))
            text[i] = QLatin1Char(' ');
    }
}

// The end of a quoted literal that starts at `from` (the opening quote), past its closing quote.
qsizetype quotedEnd(const QString &text, qsizetype from)
{
    const QChar quote = text[from];
    qsizetype i = from + 1;
    while (i < text.size() && text[i] != quote && text[i] != QLatin1Char('\n')) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        ++i;
    }
    return qMin(i + 1, text.size());
}

// The end of a raw string literal R"delim( ... )delim" that starts at `from` (the R), or -1 where it is none.
qsizetype rawStringEnd(const QString &text, qsizetype from)
{
    if (from + 1 >= text.size() || text[from + 1] != QLatin1Char('"'))
        return -1;
    if (from > 0 && (text[from - 1].isLetterOrNumber() || text[from - 1] == QLatin1Char('_'))
        && text[from - 1] != QLatin1Char('u') && text[from - 1] != QLatin1Char('L')
        && text[from - 1] != QLatin1Char('8'))
        return -1;
    const qsizetype open = text.indexOf(QLatin1Char('('), from + 2);
    if (open < 0)
        return -1;
    const QString closing = QLatin1Char(')') + text.mid(from + 2, open - from - 2) + QLatin1Char('"');
    const qsizetype close = text.indexOf(closing, open + 1);
    return close < 0 ? text.size() : close + closing.size();
}

bool startsLine(const QString &text, qsizetype i)
{
    for (qsizetype j = i - 1; j >= 0; --j) {
        if (text[j] == QLatin1Char('\n'))
            return true;
        if (!text[j].isSpace())
            return false;
    }
    return true;
}

// The end of a preprocessor line starting at `from`, past its continuation lines.
qsizetype directiveEnd(const QString &text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
        if (end < 0)
            return text.size();
        qsizetype last = end - 1;
        while (last > i && (text[last] == QLatin1Char('\r') || text[last] == QLatin1Char(' ')))
            --last;
        if (text[last] != QLatin1Char('\\'))
            return end;
        i = end + 1;
    }
    return text.size();
}

} // namespace

QString codeOnly(const QString &source)
{
    QString text = source;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        qsizetype end = -1;
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            end = text.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? text.size() : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            end = text.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? text.size() : end + 2;
        } else if (c == QLatin1Char('#') && startsLine(text, i)) {
            end = directiveEnd(text, i);
        } else if (c == QLatin1Char('R')) {
            end = rawStringEnd(text, i);
        } else if (c == QLatin1Char('"')) {
            end = quotedEnd(text, i);
        } else if (c == QLatin1Char('\'') && !(i > 0 && text[i - 1].isLetterOrNumber())) {
            // A quote after a digit or letter is a digit separator (1'000), not a character literal.
            end = quotedEnd(text, i);
        }
        if (end < 0) {
            ++i;
            continue;
        }
        blank(text, i, end);
        i = end;
    }
    return text;
}

int lineAt(const QString &text, qsizetype position)
{
    return int(QStringView(text).left(position).count(QLatin1Char('\n'))) + 1;
}

} // namespace corvella::codeshape
