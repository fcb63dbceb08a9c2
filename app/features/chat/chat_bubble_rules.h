#pragma once

#include "domain/chat/models/note_source.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace corvella {

class AppLocalizations;

// The image grid under an answer shows at most nine tiles; its columns follow the full number of images (1, 2,
// then 3 from three on), so twelve images still lay out as three columns of the first nine.
int chatImageGridColumns(int imageCount);
int chatImageGridTileCount(int imageCount);

// The typing dots: with the screen's repeating value v in [0, 1), dot i is lifted by 4 * (1 - |2t - 1|) px
// while its phase t = (v - 0.2 i) mod 1 is under one half, and rests at 0 for the second half; its opacity
// is 0.4 + 0.2 * (i + 1) / 3.
double chatTypingDotOffset(double value, int dot);
double chatTypingDotOpacity(int dot);

// One chip of the notes an answer drew on; a chip without a note id is shown but does not react.
struct CitationChip
{
    QString noteId;
    QString title;
    bool tappable = false;

    bool operator==(const CitationChip &other) const = default;
};

// The sources in order without the excluded note (the note a note's own chat is about); none excluded when
// the id is empty. An empty result draws no chip row.
QList<CitationChip> chatCitationChips(const QList<NoteSource> &sources, const QString &excludedNoteId);

// "3 Sources", "1 Source".
QString chatSourcesCountText(const AppLocalizations &l10n, int count);
// The same count in the pill under an answer: " sources", or " source" for 1.
QString chatSourcesPillText(const AppLocalizations &l10n, int count);

// "9 / 12" for the lightbox's position from 1; empty for a single image, which shows no counter.
QString chatLightboxCounter(int index, int count);

// The lightbox's zoom stays between half and three times the fitted size.
double chatClampZoom(double scale);

// Where a streaming answer's finished blocks end: just after the last blank line that is not inside a fenced
// code block, or 0 while there is none. The text before it no longer changes as the answer grows, so it is
// drawn once and only the rest is laid out again on each redraw.
qsizetype chatStreamingStableLength(const QString &markdown);

// How far a streaming answer's lines have been read: the start of the first line not read whole, and what the
// lines before it leave open (a fenced code block, a blank line just before).
struct ChatStreamingScan
{
    qsizetype lineStart = 0;
    bool inFence = false;
    bool previousBlank = false;
};

// Reads on from scan.lineStart over the whole lines of the text and gives the ends of the blocks they finish,
// in order, by the rule of chatStreamingStableLength; scan moves past them. A text that grows is so read once
// over, however often it is given again.
QList<qsizetype> chatStreamingBlockEnds(QStringView markdown, ChatStreamingScan &scan);

// Whether a stored answer is drawn block by block, made a few blocks a frame, rather than laid out whole in
// one go: one long enough that laying it out whole would hold the window up for more than a frame, and
// without images (which sit under the whole text).
bool chatStoredAnswerInBlocks(const QString &content, int imageCount);

} // namespace corvella
