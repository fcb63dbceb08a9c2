/*
 * Decides which content blocks of a body can be shown and reads their text, numbers, pictures,
 * video addresses and styled runs. renderableBlocks filters a body through isRenderable, which
 * uses the same readers that are offered to callers, such as imageItems and videoWatchUrl, so a
 * kept block has what those readers look for. The low-level readers blockText and blockNumber
 * absorb values of the wrong kind, and the rest build on them. The functions are pure: they hold
 * no state and can be called in any order.
 */
#include "domain/community/content_blocks.h"

#include "core/l10n/script_helpers.h"

#include <QJsonArray>
#include <QUrl>

#include <cmath>

namespace corvella {
namespace {

// A whole number below 1e15 prints without a fraction or exponent, so 3.0 gives "3"; other values
// get up to 15 significant digits, so 2.5 gives "2.5".
QString numberText(double number)
{
    if (number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

bool hasVisibleText(const QJsonValue &rich) { return !blockPlainText(rich).trimmed().isEmpty(); }

// One item with visible text is enough to keep the list. The block is kept whole, so its blank
// items are still in it.
bool listHasItems(const QJsonObject &block)
{
    const QJsonValue items = block.value(QStringLiteral("items"));
    if (!items.isArray())
        return false;
    for (const QJsonValue &item : items.toArray()) {
        if (hasVisibleText(item))
            return true;
    }
    return false;
}

// A "storage" video needs a url of its own. Another provider can also be shown from its id, which
// videoWatchUrl turns into a page address.
bool videoShown(const QJsonObject &block)
{
    if (videoProvider(block) == QLatin1String("storage"))
        return !blockText(block.value(QStringLiteral("url"))).isEmpty();
    return videoWatchUrl(block).has_value();
}

bool isRenderable(const QJsonObject &block)
{
    const QJsonValue type = block.value(QStringLiteral("type"));
    if (!type.isString())
        return false;
    const QString name = type.toString();
    if (name == QLatin1String("paragraph") || name == QLatin1String("heading") || name == QLatin1String("quote")
        || name == QLatin1String("callout"))
        return hasVisibleText(block.value(QStringLiteral("text")));
    // Code is not trimmed, so a block of spaces alone is kept. It is read by blockText, not as
    // rich text, so an array of spans counts as empty here.
    if (name == QLatin1String("code"))
        return !blockText(block.value(QStringLiteral("text"))).isEmpty();
    // These two pass without a look at their content; whether a cta has a button to show is a
    // separate question, answered by ctaShown.
    if (name == QLatin1String("divider") || name == QLatin1String("cta"))
        return true;
    if (name == QLatin1String("list"))
        return listHasItems(block);
    if (name == QLatin1String("image"))
        return !imageItems(block).isEmpty();
    if (name == QLatin1String("video"))
        return videoShown(block);
    // An unknown type is dropped, so a new block type needs a branch above before it can appear.
    return false;
}

// Zero, negative and unreadable values count as missing, which also keeps aspectOf from dividing
// by zero.
std::optional<double> positive(const QJsonObject &values, const char *key)
{
    const std::optional<double> number = blockNumber(values.value(QLatin1String(key)));
    if (number && *number > 0)
        return number;
    return std::nullopt;
}

} // namespace

QList<QJsonObject> renderableBlocks(const QJsonValue &body)
{
    QList<QJsonObject> kept;
    if (!body.isArray())
        return kept;
    for (const QJsonValue &element : body.toArray()) {
        if (element.isObject() && isRenderable(element.toObject()))
            kept.append(element.toObject());
    }
    return kept;
}

QString blockText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return numberText(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

std::optional<double> blockNumber(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The texts "inf" and "nan" convert successfully, so the check for finite values has to come
    // after the conversion.
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<qint64> blockInt(const QJsonValue &value)
{
    const std::optional<double> number = blockNumber(value);
    // qint64 ends near 9.22e18 and converting a larger double to it is undefined, so values beyond
    // 9e18 are refused first.
    if (!number || std::fabs(*number) > 9e18)
        return std::nullopt;
    return qint64(std::trunc(*number));
}

QString blockPlainText(const QJsonValue &rich)
{
    if (rich.isString())
        return rich.toString();
    if (rich.isDouble())
        return numberText(rich.toDouble());
    if (!rich.isArray())
        return {};
    QString joined;
    for (const QJsonValue &span : rich.toArray()) {
        // Elements that are not objects add nothing, so ["a", {"text": "b"}] gives "b".
        if (span.isObject())
            joined += blockText(span.toObject().value(QStringLiteral("text")));
    }
    return joined;
}

// The level is cut but not limited to a range: 2.9 gives 2 and 9 stays 9.
qint64 headingLevel(const QJsonObject &block) { return blockInt(block.value(QStringLiteral("level"))).value_or(2); }

QList<QJsonObject> imageItems(const QJsonObject &block)
{
    QList<QJsonObject> items;
    // The whole block goes in as the first picture, so its own url comes before those of its
    // items.
    if (!blockText(block.value(QStringLiteral("url"))).isEmpty())
        items.append(block);
    const QJsonValue more = block.value(QStringLiteral("items"));
    if (!more.isArray())
        return items;
    for (const QJsonValue &item : more.toArray()) {
        if (item.isObject() && !blockText(item.toObject().value(QStringLiteral("url"))).isEmpty())
            items.append(item.toObject());
    }
    return items;
}

// A usable `aspect` wins even when the sizes disagree with it. Without one, 1200 by 800 gives 1.5,
// and a single size without the other gives the fallback.
double aspectOf(const QJsonObject &values, double fallback)
{
    if (const std::optional<double> aspect = positive(values, "aspect"))
        return *aspect;
    const std::optional<double> width = positive(values, "width");
    const std::optional<double> height = positive(values, "height");
    if (width && height)
        return *width / *height;
    return fallback;
}

QString videoProvider(const QJsonObject &block)
{
    const QString provider = blockText(block.value(QStringLiteral("provider")));
    return provider.isEmpty() ? QStringLiteral("storage") : provider;
}

std::optional<QString> videoWatchUrl(const QJsonObject &block)
{
    const QString provider = videoProvider(block);
    const QString id = blockText(block.value(QStringLiteral("id")));
    // The id is percent-encoded so that a character such as "&" or "/" stays part of the id
    // instead of changing the address. Without an id the code falls through to the block's url.
    if (provider == QLatin1String("youtube") && !id.isEmpty()) {
        return QStringLiteral("https://www.youtube.com/watch?v=") + QString::fromLatin1(QUrl::toPercentEncoding(id));
    }
    if (provider == QLatin1String("vimeo") && !id.isEmpty())
        return QStringLiteral("https://vimeo.com/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
    const QString url = blockText(block.value(QStringLiteral("url")));
    if (!url.isEmpty())
        return url;
    return std::nullopt;
}

std::optional<QString> videoPoster(const QJsonObject &block)
{
    const QString poster = blockText(block.value(QStringLiteral("poster")));
    if (!poster.isEmpty())
        return poster;
    const QString id = blockText(block.value(QStringLiteral("id")));
    if (videoProvider(block) == QLatin1String("youtube") && !id.isEmpty())
        return QStringLiteral("https://i.ytimg.com/vi/%1/hqdefault.jpg").arg(QString::fromLatin1(QUrl::toPercentEncoding(id)));
    return std::nullopt;
}

bool ctaShown(const QJsonObject &block)
{
    // An action that is not a string counts as absent. "none" hides the button unless the block
    // also has an href.
    const QJsonValue action = block.value(QStringLiteral("action"));
    const QString name = action.isString() ? action.toString() : QString();
    return (!name.isEmpty() && name != QLatin1String("none")) || !blockText(block.value(QStringLiteral("href"))).isEmpty();
}

QList<RichRun> richRuns(const QJsonValue &rich)
{
    // Text of spaces alone still makes a run, since this tests for empty and not for blank. A
    // boolean gives no runs, as in blockPlainText.
    if (rich.isString() || rich.isDouble()) {
        const QString text = blockPlainText(rich);
        return text.isEmpty() ? QList<RichRun>() : QList<RichRun>{RichRun{text}};
    }
    QList<RichRun> runs;
    if (!rich.isArray())
        return runs;
    for (const QJsonValue &element : rich.toArray()) {
        const QJsonObject span = element.toObject();
        RichRun run;
        run.text = blockText(span.value(QStringLiteral("text")));
        if (!element.isObject() || run.text.isEmpty())
            continue;
        // A mark counts only when it is the JSON boolean true; 1 or "true" leaves it off.
        auto marked = [&span](const char *key) { return span.value(QLatin1String(key)) == QJsonValue(true); };
        run.bold = marked("bold");
        run.italic = marked("italic") && !hasMyanmar(run.text);
        run.code = marked("code");
        const QJsonValue href = span.value(QStringLiteral("href"));
        run.href = href.isString() ? href.toString() : QString();
        runs.append(run);
    }
    return runs;
}

} // namespace corvella
