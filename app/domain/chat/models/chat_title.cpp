/*
 * Turns a question into a one-line title by counting grapheme boundaries and cutting after the
 * sixtieth when the text goes on.
 */
#include "domain/chat/models/chat_title.h"

#include <QTextBoundaryFinder>

namespace corvella {

namespace {

constexpr int kTitleGraphemes = 60;

} // namespace

QString chatTitleFromQuestion(const QString &question)
{
    const QString simplified = question.simplified();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, simplified);
    int graphemes = 0;
    qsizetype cut = -1;
    while (finder.toNextBoundary() != -1) {
        ++graphemes;
        if (graphemes == kTitleGraphemes)
            cut = finder.position();
        // Exactly 60 graphemes return whole; the 61st proves there is more to cut.
        if (graphemes > kTitleGraphemes)
            return simplified.left(cut).trimmed() + QChar(0x2026);
    }
    return simplified;
}

} // namespace corvella
