/*
 * Pure rules over history entries, with no state of their own: they arrange and search a list,
 * decide when a take is too old, and build the JSON row of a written one. The caller passes in the
 * current time, so expiry reads no clock. The row gets its length through dictationStoredSeconds
 * and its language and style as wire values, where none leaves the key out.
 */
#include "domain/dictation/models/dictation_history_rules.h"

#include <cmath>

namespace corvella {

QList<DictationDayGroup> groupDictationsByDay(const QList<DictationEntry> &entries)
{
    QList<DictationDayGroup> groups;
    for (const DictationEntry &entry : entries) {
        const QDate day = entry.at.toLocalTime().date();
        // Just the last group is compared, so a day that came back later in unsorted input would
        // open a second group.
        if (groups.isEmpty() || groups.last().day != day)
            groups.append(DictationDayGroup{day, {}});
        groups.last().entries.append(entry);
    }
    return groups;
}

QList<DictationEntry> filterDictations(const QList<DictationEntry> &entries, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return entries;
    QList<DictationEntry> kept;
    for (const DictationEntry &entry : entries) {
        if (entry.kind != DictationKind::written)
            continue;
        if (entry.text.toLower().contains(needle) || (entry.app && entry.app->toLower().contains(needle)))
            kept.append(entry);
    }
    return kept;
}

bool dictationExpired(const DictationEntry &entry, const QDateTime &now)
{
    const qint64 lifetime =
        entry.kind == DictationKind::failed ? kDictationFailedLifetimeSeconds : kDictationLocalLifetimeSeconds;
    // Strictly greater: a local take exactly 86400 seconds old is kept, and one dated after now
    // has a negative age and stays.
    return entry.at.secsTo(now) > lifetime;
}

double dictationStoredSeconds(double seconds)
{
    // NaN would pass through std::clamp, so non-finite lengths, infinities included, become 0
    // first.
    const double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 0.0;
    // Rounds by way of decimal text: 12.346 becomes "12.35" and then 12.35.
    return QString::number(clamped, 'f', 2).toDouble();
}

QJsonObject dictationWrittenRow(const QString &userId, const std::optional<QString> &app, const DictationOutput &output,
                                const std::optional<QString> &spoken, const QString &text, double seconds)
{
    QJsonObject row{{QStringLiteral("user_id"), userId},
                    {QStringLiteral("text"), text},
                    {QStringLiteral("app_name"), app ? QJsonValue(*app) : QJsonValue()},
                    {QStringLiteral("duration_seconds"), dictationStoredSeconds(seconds)}};
    if (const std::optional<QString> language = output.wireLanguage())
        row.insert(QStringLiteral("output_language"), *language);
    if (const std::optional<QString> style = dictationStyleWire(output.style()))
        row.insert(QStringLiteral("output_style"), *style);
    if (output.translates() && spoken)
        row.insert(QStringLiteral("input_language"), *spoken);
    return row;
}

} // namespace corvella
