#pragma once

#include "core/models/timestamp.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvella {

// The signed-in user's row of `profiles`, one field per column. Immutable: changes make a new record. It
// has no equality of its own: two loads of one row are two values, and each replacement counts as a change.
class Profile
{
    Q_GADGET
public:
    QString id;
    std::optional<QString> displayName;
    std::optional<QString> avatarUrl;
    std::optional<QString> defaultStyleId;
    QString defaultLanguage = QStringLiteral("NONE");
    bool onboardingCompleted = false;
    QStringList useCases;
    std::optional<QString> acquisitionSource;
    // None or negative keeps audio for ever, 0 deletes it right after transcription, N keeps it N days.
    std::optional<qint64> audioRetentionDays;
    std::optional<QString> role;
    std::optional<QString> referralCode;
    std::optional<Timestamp> createdAt;
    bool todoAutoAdd = false;
    bool todoReminders = true;

    // Throws JsonFormatException when `id` is not text, a column holds a value of the wrong kind, or
    // `created_at` is not an ISO-8601 time. Columns the record does not list are ignored.
    static Profile fromJson(const QJsonObject &row);

    // The retention is given as a function so that it can be cleared; absent flags keep their values.
    Profile copyWith(std::optional<std::function<std::optional<qint64>()>> audioRetentionDays = std::nullopt,
                     std::optional<bool> todoAutoAdd = std::nullopt, std::optional<bool> todoReminders = std::nullopt) const;

    // "staff", "admin" or "super_admin", written exactly so.
    bool isStaff() const;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::Profile)
