/*
 * Holds the display rules of a chat bubble as functions without stored state: image grid, typing
 * dots, citation chips, count texts, lightbox and block splitting. The streaming scan is the one
 * that carries state between calls, and the caller owns it. One line scanner decides block ends
 * for both streaming functions.
 */
#include "features/chat/chat_bubble_rules.h"

#include "core/l10n/app_localizations.h"

#include <QtGlobal>

#include <cmath>

namespace corvella {

namespace {

constexpr int kMaxGridTiles = 9;
constexpr double kDotLift = 4.0;
constexpr double kDotStagger = 0.2;

} // namespace

int chatImageGridColumns(int imageCount)
{
    // At least one column even for 0 images, so a caller can divide by the result.
    return qBound(1, imageCount, 3);
}

int chatImageGridTileCount(int imageCount)
{
    return qBound(0, imageCount, kMaxGridTiles);
}

double chatTypingDotOffset(double value, int dot)
{
    // fmod keeps the sign of its first argument: value 0.1 for dot 2 gives -0.3, which the next
    // step wraps to 0.7, in the resting half.
    double phase = std::fmod(value - kDotStagger * dot, 1.0);
    if (phase < 0)
        phase += 1.0;
    if (phase >= 0.5)
        return 0.0;
    return kDotLift * (1.0 - std::abs(2.0 * phase - 1.0));
}

double chatTypingDotOpacity(int dot)
{
    return 0.4 + 0.2 * (dot + 1) / 3.0;
}

QList<CitationChip> chatCitationChips(const QList<NoteSource> &sources, const QString &excludedNoteId)
{
    QList<CitationChip> chips;
    for (const NoteSource &source : sources) {
        if (!excludedNoteId.isEmpty() && source.noteId == excludedNoteId)
            continue;
        // A source without a note id still gets a chip, but not a tappable one.
        chips.append({source.noteId, source.title, !source.noteId.isEmpty()});
    }
    return chips;
}

QString chatSourcesCountText(const AppLocalizations &l10n, int count)
{
    const QString word = count == 1 ? l10n.text(QStringLiteral(" Source"), QStringLiteral(" ခု အရင်းအမြစ်"))
                                    : l10n.text(QStringLiteral(" Sources"), QStringLiteral(" ခု အရင်းအမြစ်"));
    return QString::number(count) + word;
}

QString chatSourcesPillText(const AppLocalizations &l10n, int count)
{
    const QString word = count == 1 ? l10n.text(QStringLiteral(" source"), QStringLiteral(" ခု အရင်းအမြစ်"))
                                    : l10n.text(QStringLiteral(" sources"), QStringLiteral(" ခု အရင်းအမြစ်"));
    return QString::number(count) + word;
}

QString chatLightboxCounter(int index, int count)
{
    if (count < 2)
        return {};
    // The index counts from 0 and is clamped before 1 is added: index 8 of 12 gives "9 / 12", and
    // index 20 gives "12 / 12".
    return QStringLiteral("%1 / %2").arg(qBound(0, index, count - 1) + 1).arg(count);
}

double chatClampZoom(double scale)
{
    return qBound(0.5, scale, 3.0);
}

qsizetype chatStreamingStableLength(const QString &markdown)
{
    // A fresh scan reads the text from its start, so the result does not depend on earlier calls.
    ChatStreamingScan scan;
    const QList<qsizetype> ends = chatStreamingBlockEnds(markdown, scan);
    return ends.isEmpty() ? 0 : ends.constLast();
}

// The scan's offsets refer to the text of the previous call, so the same scan may only be given
// that text again or a longer one that begins with it.
QList<qsizetype> chatStreamingBlockEnds(QStringView markdown, ChatStreamingScan &scan)
{
    QList<qsizetype> ends;
    while (scan.lineStart < markdown.size()) {
        const qsizetype lineEnd = markdown.indexOf(u'\n', scan.lineStart);
        // lineStart stays at the unfinished line, so the next call reads it again from its
        // beginning.
        if (lineEnd < 0)
            break; // the last line is still being written
        const QStringView line = markdown.mid(scan.lineStart, lineEnd - scan.lineStart).trimmed();
        if (line.startsWith(u"```") || line.startsWith(u"~~~"))
            scan.inFence = !scan.inFence;
        const bool blank = line.isEmpty();
        // Only the first of several blank lines ends a block, and a blank first line ends none. In
        // "a\n\nb\n" the blank line starts at 2, so the one end is 3, where "b" begins.
        if (blank && !scan.inFence && !scan.previousBlank && scan.lineStart > 0)
            ends.append(lineEnd + 1);
        scan.previousBlank = blank;
        scan.lineStart = lineEnd + 1;
    }
    return ends;
}

bool chatStoredAnswerInBlocks(const QString &content, int imageCount)
{
    // About a frame's layout of Markdown on a slow machine.
    constexpr qsizetype kWholeUpTo = 1500;
    return imageCount == 0 && content.size() > kWholeUpTo;
}

} // namespace corvella
