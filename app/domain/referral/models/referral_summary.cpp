/*
 * Builds the referral summary from the backend's JSON reply. Small readers fetch one field each
 * and separate an absent value, which becomes none, from one of the wrong type, which throws. No
 * partial result is returned: a single bad referral fails the whole summary.
 */
#include "domain/referral/models/referral_summary.h"

#include "core/l10n/app_localizations.h"
#include "core/models/json_format_exception.h"

#include <QJsonArray>

#include <cmath>

namespace corvella {

namespace {

// A missing key and an explicit null both give none; a number or any other type throws, naming the
// key.
std::optional<QString> summaryText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonFormatException(QStringLiteral("referral summary: %1 is not text").arg(QLatin1String(key)));
    return value.toString();
}

std::optional<Timestamp> summaryTime(const QJsonObject &object, const char *key, bool required)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if ((value.isUndefined() || value.isNull()) && !required)
        return std::nullopt;
    // A value that is not a string takes the same path as text that does not parse, so both throw,
    // and so does a required time that is missing.
    const std::optional<Timestamp> time = value.isString() ? Timestamp::tryParse(value.toString()) : std::nullopt;
    if (!time)
        throw JsonFormatException(QStringLiteral("referral summary: %1 is not a time").arg(QLatin1String(key)));
    return time;
}

ReferralEntry referralEntryFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        throw JsonFormatException(QStringLiteral("referral summary: a referral is not an object"));
    const QJsonObject object = value.toObject();
    const std::optional<QString> id = summaryText(object, "id");
    if (!id)
        throw JsonFormatException(QStringLiteral("referral summary: a referral has no id"));
    ReferralEntry entry;
    entry.id = *id;
    entry.status = summaryText(object, "status");
    // Dereferencing is valid because a required time either comes back set or throws.
    entry.createdAt = *summaryTime(object, "createdAt", true);
    entry.rewardedAt = summaryTime(object, "rewardedAt", false);
    entry.refereeName = summaryText(object, "refereeName").value_or(l10nText("Friend", "သူငယ်ချင်း"));
    return entry;
}

} // namespace

ReferralSummary ReferralSummary::fromJson(const QJsonObject &object)
{
    ReferralSummary summary;
    const QJsonValue referrals = object.value(QStringLiteral("referrals"));
    if (referrals.isArray()) {
        for (const QJsonValue &value : referrals.toArray())
            summary.referrals.append(referralEntryFromJson(value));
    } else if (!referrals.isUndefined() && !referrals.isNull()) {
        // Only a missing or null list means no referrals; any other type is refused.
        throw JsonFormatException(QStringLiteral("referral summary: referrals is not a list"));
    }
    summary.myCode = summaryText(object, "myCode");
    const QJsonValue threshold = object.value(QStringLiteral("noteThreshold"));
    // Truncation goes toward zero, so 5.9 becomes 5 and -5.9 becomes -5.
    if (threshold.isDouble())
        summary.noteThreshold = qint64(std::trunc(threshold.toDouble()));
    else if (!threshold.isUndefined() && !threshold.isNull())
        throw JsonFormatException(QStringLiteral("referral summary: noteThreshold is not a number"));
    return summary;
}

} // namespace corvella
