#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

class AppLocalizations;

// What a block's view needs beside the block: the language of its texts, the colour of links, and the web
// site's address (none when the environment names none).
struct BlockViewContext
{
    const AppLocalizations *l10n = nullptr;
    QColor linkColor;
    std::optional<QString> webBase;
};

// The values one kept block's view shows, by its type ("type" and the type's own keys): the markup of its
// rich text, the pictures and their proportions, a video's still, badges and where a tap goes, a document's
// target, hint and meta line, a button's label and action.
QVariantMap blockViewValues(const QJsonObject &block, const BlockViewContext &context);

// The document card's meta line: "PDF", the page count when at least 1, the size when known, joined by " · ".
QString documentMetaLine(const AppLocalizations &l10n, std::optional<qint64> pages, std::optional<qint64> bytes);
// Where a document card goes: its page on the web site when it has an id and the site is known, else
// `href`, else `doc_url`; and the hint under its title.
struct DocumentTarget
{
    QString target;
    QString hint;
};
DocumentTarget documentTarget(const AppLocalizations &l10n, const QJsonObject &block, const std::optional<QString> &webBase);

} // namespace corvella
