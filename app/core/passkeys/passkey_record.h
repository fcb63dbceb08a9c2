#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// One passkey as the auth service keeps it.
struct PasskeyRecord
{
    QString id;
    QString friendlyName;
    QDateTime createdAt;
    std::optional<QDateTime> lastUsedAt;

    static PasskeyRecord fromJson(const QJsonObject &json);
    bool operator==(const PasskeyRecord &) const = default;
};

// Newest first; of two made at the same moment, the order they came in.
QList<PasskeyRecord> passkeysNewestFirst(QList<PasskeyRecord> records);

} // namespace corvella
