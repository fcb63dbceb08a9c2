/*
 * Cuts a long text from front to back, each step choosing an end within a window of `size` units
 * and resuming after the dropped separator. Cuts stay in the window's second half, which keeps
 * parts from becoming very short.
 */
#include "features/notes/detail/note_body_parts.h"

namespace corvella {

namespace {

// Where the part that starts at `from` ends (exclusive), and how many characters after it to skip.
std::pair<qsizetype, qsizetype> partEnd(const QString &text, qsizetype from, int size)
{
    const qsizetype limit = from + size;
    // A remainder that fits is taken whole, even with line breaks inside.
    if (limit >= text.size())
        return {text.size(), 0};
    const qsizetype half = from + size / 2;
    // The search runs backwards from the limit: with `from` 0 and `size` 2000, a break at 1500
    // ends the part there and the next starts at 1501. Only one break is dropped, so a blank line
    // after it survives.
    const qsizetype newline = text.lastIndexOf(u'\n', limit);
    if (newline >= half)
        return {newline, 1};
    // The sign must be followed by a space, so "3.5" is not cut; the sign itself stays in the
    // part.
    for (qsizetype at = limit; at >= half; --at) {
        const QChar before = text.at(at - 1);
        if (text.at(at) == u' ' && (before == u'.' || before == u'?' || before == u'!' || before == u'။'))
            return {at, 1};
    }
    const qsizetype space = text.lastIndexOf(u' ', limit);
    if (space >= half)
        return {space, 1};
    qsizetype end = limit;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return {end, 0};
}

} // namespace

QStringList noteBodyParts(const QString &text, int size)
{
    QStringList parts;
    qsizetype from = 0;
    while (from < text.size()) {
        const auto [end, skip] = partEnd(text, from, size);
        parts.append(text.mid(from, end - from));
        from = end + skip;
    }
    return parts;
}

} // namespace corvella
