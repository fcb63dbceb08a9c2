#pragma once

#include "domain/community/content_blocks.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace corvella {

// A rich value as the text view's markup. Every run's text is escaped, so what a member wrote is always shown
// as written and never read as markup; a link carries only its position in `links`, whose targets the view
// hands back when one is tapped.
//
// The markup reads the same in the text view's light styled format and in its full rich-text format. The
// light one lays a text out again at a new width in a fraction of the time (no document is laid out and
// shaped anew), so the view uses it unless `needsRichText`: a code run's monospace face exists only in the
// full format.
struct RichMarkup
{
    QString html;
    QStringList links;
    bool needsRichText = false;
};

RichMarkup richMarkup(const QList<RichRun> &runs, const QColor &linkColor);

} // namespace corvella
