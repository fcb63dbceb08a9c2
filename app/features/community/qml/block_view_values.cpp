/*
 * Translates one content block from JSON into the flat map of named values that its view reads.
 * blockViewValues picks the branch by the block's type, and helpers fill in the text, list, image,
 * video or button values. Language, link colour and web address come in through the context, so
 * the maps must be built again when one of these changes. Line heights are chosen from the text
 * itself and not from the app's language, since a post may hold Burmese whatever language the app
 * is in.
 */
#include "features/community/qml/block_view_values.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/script_helpers.h"
#include "core/utils/text_utils.h"
#include "domain/community/content_blocks.h"
#include "features/community/qml/rich_markup.h"

#include <QJsonArray>
#include <QUrl>
#include <QVariantList>

namespace corvella {
namespace {

QString textOf(const QJsonObject &block, const char *key) { return blockText(block.value(QLatin1String(key))); }

// Fills the keys a view needs for one run of rich text. The Burmese check looks at the plain text,
// so markup has no part in it. List rows and whole text blocks share these keys.
void putRich(QVariantMap &values, const QJsonValue &rich, const BlockViewContext &context)
{
    const RichMarkup markup = richMarkup(richRuns(rich), context.linkColor);
    values.insert(QStringLiteral("html"), markup.html);
    values.insert(QStringLiteral("links"), markup.links);
    values.insert(QStringLiteral("needsRichText"), markup.needsRichText);
    values.insert(QStringLiteral("burmese"), hasMyanmar(blockPlainText(rich)));
    values.insert(QStringLiteral("plain"), blockPlainText(rich));
}

// Line heights the Part gives for text outside reading bodies: taller where the text holds Burmese.
double lineHeightFor(const QString &text, double burmese, double other) { return hasMyanmar(text) ? burmese : other; }

QVariantList listItems(const QJsonObject &block, bool ordered, const BlockViewContext &context)
{
    QVariantList items;
    for (const QJsonValue &item : block.value(QStringLiteral("items")).toArray()) {
        if (blockPlainText(item).trimmed().isEmpty())
            continue;
        QVariantMap row;
        putRich(row, item, context);
        // The number comes from the rows already kept, so skipped blank items leave no gap: for
        // "a", "" and "b" the markers are "1. " and "2. ".
        row.insert(QStringLiteral("marker"), ordered ? QString::number(items.size() + 1) + QStringLiteral(". ") : QStringLiteral("•  "));
        items.append(row);
    }
    return items;
}

// Builds three lists in step, one entry per picture, so that one index fits pictures, urls and
// captions alike. An entry must therefore be added to all three or to none.
void putImage(QVariantMap &values, const QJsonObject &block)
{
    QVariantList pictures;
    QStringList urls;
    QVariantList captions;
    for (const QJsonObject &item : imageItems(block)) {
        const std::optional<double> width = blockNumber(item.value(QStringLiteral("width")));
        const std::optional<double> height = blockNumber(item.value(QStringLiteral("height")));
        // Both sides must be present and above zero before they are divided. A picture of 1200 by
        // 800 gets the ratio 1.5; one without a usable size gets 0.0 and sized false, so the ratio
        // counts only when sized is true.
        const bool sized = width && height && *width > 0 && *height > 0;
        const QString alt = textOf(item, "alt").trimmed();
        pictures.append(QVariantMap{{QStringLiteral("url"), textOf(item, "url")},
                                    {QStringLiteral("alt"), alt},
                                    {QStringLiteral("sized"), sized},
                                    {QStringLiteral("ratio"), sized ? *width / *height : 0.0},
                                    {QStringLiteral("stripAspect"), aspectOf(item, 4.0 / 3.0)}});
        urls << textOf(item, "url");
        // A picture without alt text adds an empty variant instead of being skipped, which keeps
        // the captions aligned with the urls.
        captions << (alt.isEmpty() ? QVariant() : QVariant(alt));
    }
    const QString caption = textOf(block, "caption");
    values.insert(QStringLiteral("pictures"), pictures);
    values.insert(QStringLiteral("urls"), urls);
    values.insert(QStringLiteral("captions"), captions);
    values.insert(QStringLiteral("caption"), caption);
    values.insert(QStringLiteral("captionLineHeight"), lineHeightFor(caption, 1.6, 1.4));
}

QString providerBadge(const QString &provider)
{
    if (provider == QLatin1String("youtube"))
        return QStringLiteral("YouTube");
    if (provider == QLatin1String("vimeo"))
        return QStringLiteral("Vimeo");
    // A provider not named above is shown under the name the block gives it.
    return provider;
}

// Fills the values of a video block. Provider "storage" is the special case: it gets neither a
// badge nor a hint about opening elsewhere, while the others get both.
void putVideo(QVariantMap &values, const QJsonObject &block, const AppLocalizations &l10n)
{
    const QString provider = videoProvider(block);
    const bool storage = provider == QLatin1String("storage");
    const double aspect = aspectOf(block);
    const QString caption = textOf(block, "caption");
    values.insert(QStringLiteral("storage"), storage);
    // Only a JSON true counts; the number 1 or the string "true" gives false.
    values.insert(QStringLiteral("loopMuted"), block.value(QStringLiteral("loop_muted")) == QJsonValue(true));
    values.insert(QStringLiteral("url"), textOf(block, "url"));
    values.insert(QStringLiteral("watchUrl"), videoWatchUrl(block).value_or(QString()));
    values.insert(QStringLiteral("poster"), videoPoster(block).value_or(QString()));
    values.insert(QStringLiteral("aspect"), aspect);
    // A 9 by 16 video has the aspect 0.5625 and is portrait; a square one, at exactly 1.0, is not.
    values.insert(QStringLiteral("portrait"), aspect < 1.0);
    values.insert(QStringLiteral("duration"), formatDurationShort(blockInt(block.value(QStringLiteral("duration_s")))));
    values.insert(QStringLiteral("badge"), storage ? QString() : providerBadge(provider));
    values.insert(QStringLiteral("caption"), caption);
    values.insert(QStringLiteral("captionLineHeight"), lineHeightFor(caption, 1.6, 1.4));
    QString hint;
    if (!storage)
        hint = provider == QLatin1String("youtube") ? l10n.text(QStringLiteral("Opens in YouTube"), QStringLiteral("YouTube တွင် ဖွင့်မည်"))
                                                    : l10n.text(QStringLiteral("Opens in browser"), QStringLiteral("Browser တွင် ဖွင့်မည်"));
    values.insert(QStringLiteral("openHint"), hint);
}

QString ctaLabel(const QJsonObject &block, const AppLocalizations &l10n)
{
    const QString label = textOf(block, "label").trimmed();
    return label.isEmpty() ? l10n.text(QStringLiteral("Learn more"), QStringLiteral("ပိုမို လေ့လာမယ်")) : label;
}

// Fills a button block in one of two shapes. A block with a doc_url is a document and gets target,
// hint, thumb and meta; any other gets shown, action, param and href. A view has to check the
// document value before it reads the keys of either shape.
void putCta(QVariantMap &values, const QJsonObject &block, const BlockViewContext &context)
{
    const AppLocalizations &l10n = *context.l10n;
    const bool document = !textOf(block, "doc_url").isEmpty();
    values.insert(QStringLiteral("document"), document);
    values.insert(QStringLiteral("label"), ctaLabel(block, l10n));
    // Measured on the label as shown, so a default label in Burmese also gets the taller line.
    values.insert(QStringLiteral("titleLineHeight"), lineHeightFor(ctaLabel(block, l10n), 1.6, 1.3));
    if (document) {
        const DocumentTarget target = documentTarget(l10n, block, context.webBase);
        values.insert(QStringLiteral("target"), target.target);
        values.insert(QStringLiteral("hint"), target.hint);
        values.insert(QStringLiteral("thumb"), textOf(block, "doc_thumb"));
        values.insert(QStringLiteral("meta"), documentMetaLine(l10n, blockInt(block.value(QStringLiteral("doc_pages"))),
                                                               blockInt(block.value(QStringLiteral("doc_bytes")))));
        return;
    }
    const QJsonValue action = block.value(QStringLiteral("action"));
    values.insert(QStringLiteral("shown"), ctaShown(block));
    // An action that is not a string becomes an empty one, which BlockRendererModel::runAction
    // answers by opening the link.
    values.insert(QStringLiteral("action"), action.isString() ? action.toString() : QString());
    values.insert(QStringLiteral("param"), textOf(block, "param"));
    values.insert(QStringLiteral("href"), textOf(block, "href"));
}

} // namespace

// Joins the parts that are known, always starting with "PDF". A missing page count or one below 1
// is left out, and so is an empty size text, so no separator is left dangling.
QString documentMetaLine(const AppLocalizations &l10n, std::optional<qint64> pages, std::optional<qint64> bytes)
{
    QStringList parts{QStringLiteral("PDF")};
    // The count is capped before it is narrowed to int: 5,000,000,000 pages would not fit, and
    // become 1,000,000,000.
    if (pages.value_or(0) >= 1)
        parts << l10n.communityDocumentPages(int(qMin<qint64>(*pages, 1'000'000'000)));
    const QString size = formatBytesShort(bytes);
    if (!size.isEmpty())
        parts << size;
    return parts.join(QStringLiteral(" · "));
}

// Picks what a tap on a document opens, with the hint that matches it. The web page comes first
// and needs both a doc_id and a web address; without either, the block's href is used, and last
// its doc_url.
DocumentTarget documentTarget(const AppLocalizations &l10n, const QJsonObject &block, const std::optional<QString> &webBase)
{
    const QString href = textOf(block, "href");
    const QString id = textOf(block, "doc_id");
    if (!id.isEmpty() && webBase && !webBase->isEmpty()) {
        QString base = *webBase;
        // Slashes at the end are removed, however many there are, because the path added below
        // brings its own.
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        // The id is percent-encoded so that it stays one path segment: "a/b" becomes "a%2Fb".
        return {base + QStringLiteral("/learn/doc/") + QString::fromLatin1(QUrl::toPercentEncoding(id)),
                l10n.text(QStringLiteral("Opens in browser"), QStringLiteral("Browser တွင် ဖွင့်မည်"))};
    }
    return {href.isEmpty() ? textOf(block, "doc_url") : href, l10n.text(QStringLiteral("Opens the PDF"), QStringLiteral("PDF ဖိုင်ကို ဖွင့်မည်"))};
}

// Builds the map for one block. A type that no branch knows yields a map with only its type, so a
// view must not count on other keys there. For video and cta blocks the context's l10n must not be
// null, as it is dereferenced.
QVariantMap blockViewValues(const QJsonObject &block, const BlockViewContext &context)
{
    const QString type = block.value(QStringLiteral("type")).toString();
    QVariantMap values{{QStringLiteral("type"), type}};
    if (type == QLatin1String("paragraph") || type == QLatin1String("heading") || type == QLatin1String("quote")
        || type == QLatin1String("callout")) {
        // These four types share one set of keys, so a paragraph also carries heading, cite and
        // variant values that matter only to the other types.
        putRich(values, block.value(QStringLiteral("text")), context);
        // Levels 1 and 2 are large, level 3 and up are not.
        values.insert(QStringLiteral("large"), headingLevel(block) < 3);
        values.insert(QStringLiteral("headingLineHeight"), lineHeightFor(blockPlainText(block.value(QStringLiteral("text"))), 1.5, 1.25));
        values.insert(QStringLiteral("cite"), textOf(block, "cite").trimmed());
        const QString variant = textOf(block, "variant");
        // Only "tip" and "warn" pass through. A missing or unknown variant becomes "info", so the
        // view has three cases to style.
        values.insert(QStringLiteral("variant"),
                      variant == QLatin1String("tip") || variant == QLatin1String("warn") ? variant : QStringLiteral("info"));
    } else if (type == QLatin1String("code")) {
        // Code is passed on as it is, without the markup and Burmese values of the rich texts.
        values.insert(QStringLiteral("text"), textOf(block, "text"));
    } else if (type == QLatin1String("list")) {
        const bool ordered = block.value(QStringLiteral("ordered")) == QJsonValue(true);
        values.insert(QStringLiteral("ordered"), ordered);
        values.insert(QStringLiteral("items"), listItems(block, ordered, context));
    } else if (type == QLatin1String("image")) {
        putImage(values, block);
    } else if (type == QLatin1String("video")) {
        putVideo(values, block, *context.l10n);
    } else if (type == QLatin1String("cta")) {
        putCta(values, block, context);
    }
    return values;
}

} // namespace corvella
