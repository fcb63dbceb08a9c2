/*
 * Turns a `profiles` row into a Profile and makes changed copies of it. The helpers share one
 * rule: an absent or null column gives a default or none, while a value of the wrong kind throws,
 * so a malformed row never yields a half-filled record.
 */
#include "domain/profile/models/profile.h"

#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"

#include <QJsonArray>

namespace corvella {

namespace {

constexpr const char *kProfileWhere = "profile";

bool profileFlag(const QJsonObject &row, const QString &key, bool fallback)
{
    const QJsonValue value = row.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isBool())
        throw JsonFormatException(QStringLiteral("profile: %1 is not a flag").arg(key));
    return value.toBool();
}

QStringList profileUseCases(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw JsonFormatException(QStringLiteral("profile: use_cases is not a list"));
    QStringList cases;
    // Items that are not text are skipped rather than refused: ["a", 3, "b"] gives a and b.
    for (const QJsonValue &item : value.toArray()) {
        if (item.isString())
            cases.append(item.toString());
    }
    return cases;
}

std::optional<qint64> profileRetention(const QJsonValue &value)
{
    // None must stay distinct from 0 here: none keeps audio for ever, 0 deletes it right after
    // transcription.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        throw JsonFormatException(QStringLiteral("profile: audio_retention_days is not a number"));
    return jsonread::truncatedInteger(value);
}

std::optional<Timestamp> profileCreatedAt(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // A value that is not text becomes none here, so it fails with the same error as text that
    // does not parse.
    const std::optional<Timestamp> parsed = value.isString() ? Timestamp::tryParse(value.toString()) : std::nullopt;
    if (!parsed)
        throw JsonFormatException(QStringLiteral("profile: created_at is not a time"));
    return parsed;
}

} // namespace

Profile Profile::fromJson(const QJsonObject &row)
{
    const QJsonValue id = row.value(QStringLiteral("id"));
    // Only the kind is checked, so an empty text passes as an id.
    if (!id.isString())
        throw JsonFormatException(QStringLiteral("profile: id is missing"));
    Profile profile;
    profile.id = id.toString();
    profile.displayName = jsonread::optionalText(row, QStringLiteral("display_name"), kProfileWhere);
    profile.avatarUrl = jsonread::optionalText(row, QStringLiteral("avatar_url"), kProfileWhere);
    profile.defaultStyleId = jsonread::optionalText(row, QStringLiteral("default_style_id"), kProfileWhere);
    profile.defaultLanguage = jsonread::optionalText(row, QStringLiteral("default_language"), kProfileWhere).value_or(QStringLiteral("NONE"));
    profile.onboardingCompleted = profileFlag(row, QStringLiteral("onboarding_completed"), false);
    profile.useCases = profileUseCases(row.value(QStringLiteral("use_cases")));
    profile.acquisitionSource = jsonread::optionalText(row, QStringLiteral("acquisition_source"), kProfileWhere);
    profile.audioRetentionDays = profileRetention(row.value(QStringLiteral("audio_retention_days")));
    profile.role = jsonread::optionalText(row, QStringLiteral("role"), kProfileWhere);
    profile.referralCode = jsonread::optionalText(row, QStringLiteral("referral_code"), kProfileWhere);
    profile.createdAt = profileCreatedAt(row.value(QStringLiteral("created_at")));
    profile.todoAutoAdd = profileFlag(row, QStringLiteral("todo_auto_add"), false);
    profile.todoReminders = profileFlag(row, QStringLiteral("todo_reminders"), true);
    return profile;
}

// The retention has two layers of "none": no function keeps the current value, while a function
// that returns none clears it. One returning 30 sets 30 days.
Profile Profile::copyWith(std::optional<std::function<std::optional<qint64>()>> audioRetentionDays,
                          std::optional<bool> todoAutoAdd, std::optional<bool> todoReminders) const
{
    Profile copy = *this;
    // An empty function counts as absent too; calling it would throw std::bad_function_call.
    if (audioRetentionDays && *audioRetentionDays)
        copy.audioRetentionDays = (*audioRetentionDays)();
    if (todoAutoAdd)
        copy.todoAutoAdd = *todoAutoAdd;
    if (todoReminders)
        copy.todoReminders = *todoReminders;
    return copy;
}

bool Profile::isStaff() const
{
    // The comparison is case-sensitive, so "Admin" is not staff, and neither is a row without a
    // role.
    return role && (*role == QLatin1String("staff") || *role == QLatin1String("admin") || *role == QLatin1String("super_admin"));
}

} // namespace corvella
