#pragma once

#include "domain/community/content_blocks.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace corvella {

// A rich value as the text view's markup. Every run's text is escaped, so what a member wrote is always shown
// as written and never read as markup; a link carries only its position in `links`, whose targets the view
// hands back when one is tapped.
struct RichMarkup
{
    QString html;
    QStringList links;
};

RichMarkup richMarkup(const QList<RichRun> &runs, const QColor &linkColor);

} // namespace corvella
