#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace corvella {

// One custom style a user wrote (a row of `user_styles`): its own instruction for the AI.
struct UserStyle
{
    QString id;
    QString userId;
    QString name;
    QString description;
    QString promptInstruction;
    QString level = QStringLiteral("MEDIUM");
    int sortOrder = 0;

    // Throws JsonFormatException without an id, a user id or a name; a missing description or instruction
    // reads "", a missing level "MEDIUM", a missing sort order 0.
    static UserStyle fromJson(const QJsonObject &row);
    // All seven keys as JSON text, in the order of the table's columns (a QJsonObject would sort them).
    QByteArray toJson() const;

    bool operator==(const UserStyle &) const = default;
};

} // namespace corvella
