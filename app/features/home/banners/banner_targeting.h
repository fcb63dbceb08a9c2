#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace corvella {

// Who a banner read from the plain table is checked against: the platform ("mac" on this app) and the app's
// version name, unknown when the package gave none.
struct BannerViewer
{
    QString platform;
    std::optional<QString> version;
};

// One announcement banner as the carousel shows it.
struct Banner
{
    QString id;
    QString display = QStringLiteral("standard");
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> imageUrl;
    std::optional<QString> ctaLabel;
    std::optional<QString> ctaHref;
    QString variant = QStringLiteral("accent");

    bool imageOnly() const { return display == QLatin1String("image_only") && imageUrl; }
    bool operator==(const Banner &other) const = default;
};

// The banner an entry describes, none when the entry is not an object or a field has another type (a missing
// or non-text id, a numeric title, a kind that is not text): such an entry is left out alone.
std::optional<Banner> readBanner(const QJsonValue &entry);

// Whether now lies within the entry's starts_at and ends_at, both included; a missing or unreadable bound
// sets none.
bool bannerInDateWindow(const QJsonObject &entry, const QDateTime &now);

// The whole test of an entry of the plain table: its date window, an entry with its own targeting only when
// it shows on older apps, its platforms, and its version bounds when the viewer's version is known.
bool bannerMatches(const QJsonObject &entry, const BannerViewer &viewer, const QDateTime &now);

// -1, 0 or 1 as version a is below, equal to or above b: dot-separated numbers, anything from "+" on left
// out, a part that is not a number counting as 0 and a missing part as 0 (1.2 equals 1.2.0).
int compareBannerVersions(const QString &a, const QString &b);

} // namespace corvella
