/*
 * Takes the first web link out of pasted text and decides, by two patterns, whether that link or a
 * bare id points at a video.
 */
#include "features/imports/youtube/youtube_link.h"

#include <QRegularExpression>

namespace corvella {

QString extractYouTubeLink(const QString &text)
{
    static const QRegularExpression link(QStringLiteral("https?://\\S+"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = link.match(trimmed);
    return match.hasMatch() ? match.captured(0) : trimmed;
}

bool looksLikeYouTube(const QString &text)
{
    static const QRegularExpression bareId(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    static const QRegularExpression videoLink(
        QStringLiteral("youtube\\.com/(watch\\?|.*[?&]v=|shorts/|embed/|live/)|youtu\\.be/"),
        QRegularExpression::CaseInsensitiveOption);
    const QString link = extractYouTubeLink(text);
    if (link.isEmpty())
        return false;
    // Anchored at both ends, so an id with other words around it fails; the link pattern below may
    // match anywhere.
    if (bareId.match(link).hasMatch())
        return true;
    return videoLink.match(link).hasMatch();
}

} // namespace corvella
