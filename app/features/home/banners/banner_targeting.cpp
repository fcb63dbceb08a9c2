/*
 * Turns loose JSON entries into Banner values and decides which of them apply to a viewer at a
 * given time. Matching and reading are separate steps: the tests work on the raw entry, and
 * readBanner then checks the types of the fields to be shown. A bound that is missing or cannot be
 * read as a date or version text limits nothing, while a wrongly typed display field rejects its
 * entry. The functions share no state.
 */
#include "features/home/banners/banner_targeting.h"

#include <QJsonArray>
#include <QStringList>

namespace corvella {

namespace {

// A text field of an entry: absent, or text; another type spoils the entry.
bool readBannerText(const QJsonObject &entry, const char *key, std::optional<QString> &out)
{
    const QJsonValue value = entry.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

std::optional<QDateTime> bannerTime(const QJsonObject &entry, const char *key)
{
    const QJsonValue value = entry.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// The text form of a version bound: text as it is, a number written as the number.
QString versionText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().trimmed();
    // The number loses trailing zeros, so a bound given as 1.10 without quotes reads as 1.1; only
    // text keeps the two apart.
    if (value.isDouble())
        return QString::number(value.toDouble());
    // Empty text means no bound to bannerMatches.
    return {};
}

QList<qint64> versionParts(const QString &version)
{
    QList<qint64> parts;
    // "1.4.2+87" gives 1, 4, 2, and "1.4-beta" gives 1, 0, since "4-beta" is not a number.
    for (const QString &part : version.section(QLatin1Char('+'), 0, 0).split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 number = part.trimmed().toLongLong(&ok);
        parts << (ok ? number : 0);
    }
    return parts;
}

bool platformListed(const QJsonArray &platforms, const QString &platform)
{
    for (const QJsonValue &listed : platforms) {
        // Entries that are not text are compared by their text form; the match is exact, including
        // case.
        const QString text = listed.isString() ? listed.toString() : listed.toVariant().toString();
        if (text == platform)
            return true;
    }
    return false;
}

} // namespace

std::optional<Banner> readBanner(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject entry = value.toObject();
    std::optional<QString> id, kind, display, title, variant;
    Banner banner;
    // The optional fields are written straight into the banner; the others go through locals, so
    // that a missing display or variant keeps the struct's default. The kind is checked for its
    // type and then dropped.
    const bool typed = readBannerText(entry, "id", id) && readBannerText(entry, "kind", kind)
        && readBannerText(entry, "display", display) && readBannerText(entry, "title", title)
        && readBannerText(entry, "subtitle", banner.subtitle) && readBannerText(entry, "image_url", banner.imageUrl)
        && readBannerText(entry, "cta_label", banner.ctaLabel) && readBannerText(entry, "cta_href", banner.ctaHref)
        && readBannerText(entry, "variant", variant);
    if (!typed || !id)
        return std::nullopt;
    banner.id = *id;
    banner.display = display.value_or(banner.display);
    banner.title = title.value_or(QString());
    banner.variant = variant.value_or(banner.variant);
    return banner;
}

bool bannerInDateWindow(const QJsonObject &entry, const QDateTime &now)
{
    const std::optional<QDateTime> start = bannerTime(entry, "starts_at");
    const std::optional<QDateTime> end = bannerTime(entry, "ends_at");
    if (start && *start > now)
        return false;
    return !(end && *end < now);
}

bool bannerMatches(const QJsonObject &entry, const BannerViewer &viewer, const QDateTime &now)
{
    if (!bannerInDateWindow(entry, now))
        return false;
    const QJsonValue targeting = entry.value(QStringLiteral("targeting"));
    if (targeting.isObject() && !targeting.toObject().isEmpty()) {
        const QJsonValue older = entry.value(QStringLiteral("show_on_older_apps"));
        // Anything but a true boolean hides a targeted entry, because its targeting rules are not
        // evaluated here.
        if (!older.isBool() || !older.toBool())
            return false;
    }
    const QJsonValue platforms = entry.value(QStringLiteral("platforms"));
    // A missing, empty or non-array list allows every platform.
    if (platforms.isArray() && !platforms.toArray().isEmpty() && !platformListed(platforms.toArray(), viewer.platform))
        return false;
    // An unknown version passes whatever the bounds say.
    if (!viewer.version || viewer.version->isEmpty())
        return true;
    const QString minimum = versionText(entry.value(QStringLiteral("min_version")));
    if (!minimum.isEmpty() && compareBannerVersions(*viewer.version, minimum) < 0)
        return false;
    const QString maximum = versionText(entry.value(QStringLiteral("max_version")));
    // Both bounds are inclusive: with a maximum of 2.0, version 2.0.0 still matches and 2.0.1 does
    // not.
    return maximum.isEmpty() || compareBannerVersions(*viewer.version, maximum) <= 0;
}

int compareBannerVersions(const QString &a, const QString &b)
{
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // Parts compare as numbers, so 1.10 is above 1.9; the shorter version is padded with
        // zeros.
        const qint64 x = i < left.size() ? left.at(i) : 0;
        const qint64 y = i < right.size() ? right.at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace corvella
