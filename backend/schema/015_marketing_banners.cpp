/*
 * Defines the banner table and answers the call that picks banners for one app. SQL drops disabled
 * rows and those outside their date window, then C++ drops rows by platform and version, since one
 * is a JSON list and the other needs a numeric comparison. The migration creates the table and
 * hands over the registering function, which ties the call's name to its handler. The handler
 * reads its columns from the registered table spec, so query and answer follow the schema.
 */
#include "core/database.h"
#include "procedures/params.h"
#include "rest/values.h"
#include "schema/subsystems.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace corvella::backend {

namespace {

// Dot-separated numbers, anything from "+" on left out; a part that is no number counts as 0, as a missing one.
int compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.section(QLatin1Char('+'), 0, 0).split(QLatin1Char('.'));
    const QStringList right = b.section(QLatin1Char('+'), 0, 0).split(QLatin1Char('.'));
    // Runs to the longer of the two, so "1.2" and "1.2.0" tie. Parts compare as numbers: "2.10"
    // against "2.9" ties on 2, then 10 beats 9 and gives 1, where a text comparison would say the
    // opposite.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 x = i < left.size() ? left.at(i).trimmed().toLongLong() : 0;
        const qint64 y = i < right.size() ? right.at(i).trimmed().toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Both bounds are inclusive and an empty one is open. Missing parts count as 0, so a maximum of
// "2.1" admits "2.1.0" but refuses "2.1.3".
bool admitsVersion(const QJsonObject &row, const QString &version)
{
    // A caller that gives no version passes whatever bounds the row has.
    if (version.trimmed().isEmpty())
        return true;
    const QString minimum = row.value(QStringLiteral("min_version")).toString().trimmed();
    const QString maximum = row.value(QStringLiteral("max_version")).toString().trimmed();
    return (minimum.isEmpty() || compareVersions(version, minimum) >= 0) && (maximum.isEmpty() || compareVersions(version, maximum) <= 0);
}

bool namesPlatform(const QJsonObject &row, const QString &platform)
{
    // A null or non-array value turns into an empty array here, so such a row is meant for every
    // platform. Otherwise the match is exact, case included.
    const QJsonArray platforms = row.value(QStringLiteral("platforms")).toArray();
    if (platforms.isEmpty())
        return true;
    for (const QJsonValue &listed : platforms) {
        if (listed.toString() == platform)
            return true;
    }
    return false;
}

// The banners meant for this app: enabled, within their date window now, for every platform or this one, and
// whose version bounds admit the app's version; in their sort order. Anyone may ask, signed in or not.
QJsonValue bannersForMe(RpcCall &call)
{
    onlyParams(call, "banners_for_me", {"p_platform", "p_version", "p_build", "p_locale"});
    const QString platform = textParam(call, "p_platform", false);
    const QString version = textParam(call, "p_version", false);
    const TableSpec &table = *call.context->db.table(QStringLiteral("marketing_banners"));
    // The names are selected in the order of the spec's columns, which lets the loop below pair
    // value i with column i. A column added to the table therefore reaches every caller of this
    // function.
    QStringList names;
    for (const ColumnSpec &column : table.columns)
        names << quoteIdentifier(column.name);
    // Read once and bound twice, so both ends of the window are judged at the same instant.
    const QString now = call.context->clock.timestamp();
    QSqlQuery query = call.context->db.exec(
        QStringLiteral("SELECT %1 FROM marketing_banners WHERE enabled = 1 AND (starts_at IS NULL OR starts_at <= ?) "
                       "AND (ends_at IS NULL OR ends_at >= ?) ORDER BY sort_order, rowid")
            .arg(names.join(QLatin1Char(','))),
        {now, now});
    QJsonArray banners;
    while (query.next()) {
        QJsonObject row;
        for (qsizetype i = 0; i < table.columns.size(); ++i)
            row.insert(table.columns.at(i).name, sqlToJson(table.columns.at(i), query.value(int(i))));
        // Needs the fully built row, as both checks look up their columns in it by name.
        if (namesPlatform(row, platform) && admitsVersion(row, version))
            banners.append(row);
    }
    return banners;
}

void registerMarketingBanners(BackendContext &context)
{
    context.rpc->add(QStringLiteral("banners_for_me"), bannersForMe, true);
}

} // namespace

// Announcement banners for the home screen: everyone reads the table, only the server writes it.
Migration marketingBannersMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 15;
    migration.name = QStringLiteral("marketing_banners");

    TableSpec banners;
    banners.name = QStringLiteral("marketing_banners");
    // A row that sets neither dates, platforms nor version bounds is shown to everyone at once,
    // because enabled defaults to true. The columns targeting and show_on_older_apps are sent
    // along but play no part in the choice.
    banners.columns = {idColumn(),
                       col(QStringLiteral("kind")),
                       withDefault(col(QStringLiteral("display"), T::Text, true), QStringLiteral("standard")),
                       withDefault(col(QStringLiteral("title"), T::Text, true), QString()),
                       col(QStringLiteral("subtitle")),
                       col(QStringLiteral("image_url")),
                       col(QStringLiteral("cta_label")),
                       col(QStringLiteral("cta_href")),
                       withDefault(col(QStringLiteral("variant"), T::Text, true), QStringLiteral("accent")),
                       col(QStringLiteral("starts_at"), T::Timestamp),
                       col(QStringLiteral("ends_at"), T::Timestamp),
                       col(QStringLiteral("targeting"), T::Json),
                       col(QStringLiteral("show_on_older_apps"), T::Boolean),
                       col(QStringLiteral("platforms"), T::Json),
                       col(QStringLiteral("min_version")),
                       col(QStringLiteral("max_version")),
                       withDefault(col(QStringLiteral("enabled"), T::Boolean, true), true),
                       withDefault(col(QStringLiteral("sort_order"), T::Integer, true), 0),
                       createdAt()};
    banners.primaryKey = {QStringLiteral("id")};
    banners.access = TableAccess::PublicRead;

    migration.tables = {banners};
    migration.registerHandlers = registerMarketingBanners;
    return migration;
}

} // namespace corvella::backend
