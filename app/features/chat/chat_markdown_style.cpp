#include "features/chat/chat_markdown_style.h"

#include <QString>

#include <map>

namespace corvella {

namespace {

// Keyed "<brightness>-<burmese>": 0 dark, 1 light, then "true" or "false". A node map, so that a sheet handed
// out stays where it is when another is added.
std::map<QString, MarkdownStyle> &mdStyleCache()
{
    static std::map<QString, MarkdownStyle> cache;
    return cache;
}

MarkdownStyle buildChatMarkdownStyle(bool dark, bool burmese)
{
    MarkdownStyle style = markdownStyleFor(dark);
    for (QFont &heading : style.headings)
        heading.setWeight(QFont::Bold);
    // Levels 1 and 2 a little larger than the body, the others at its size, so an answer reads as one text.
    const int body = style.base.pixelSize();
    style.headings[0].setPixelSize(body + 3);
    style.headings[1].setPixelSize(body + 2);
    for (std::size_t level = 2; level < style.headings.size(); ++level)
        style.headings[level].setPixelSize(body);
    const qreal extra = burmese ? 4 : 0;
    style.lineHeights.body = 22 + extra;
    style.lineHeights.headings = {24 + extra, 23 + extra, 22 + extra, 22 + extra, 22 + extra, 22 + extra};
    style.lineHeights.table = burmese ? 22 : 20;
    return style;
}

} // namespace

const MarkdownStyle &chatMarkdownStyle(bool dark, bool burmese)
{
    const QString key = QStringLiteral("%1-%2").arg(dark ? 0 : 1).arg(burmese ? QStringLiteral("true") : QStringLiteral("false"));
    std::map<QString, MarkdownStyle> &cache = mdStyleCache();
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.emplace(key, buildChatMarkdownStyle(dark, burmese)).first;
    return found->second;
}

int chatMarkdownStyleCount()
{
    return int(mdStyleCache().size());
}

} // namespace corvella
