#pragma once

#include <QString>

namespace corvella {

// An answer's Markdown as plain text for copying, sharing, a PDF or a saved note: line by line, headings,
// quotes, bullets, task boxes, images, links, emphasis and inline code lose their syntax; words, list
// structure, link targets and fenced code stay. Numbered lists, tables and HTML are left as they are.
QString markdownToPlain(const QString &markdown);

// One line of an answer for the conversation list: the plain text's non-empty lines joined by single spaces,
// table rows as their cells joined by " · ", separator rows and leading bullets dropped. Not shortened.
QString chatPreviewLine(const QString &markdown);

} // namespace corvella
