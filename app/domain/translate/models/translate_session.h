#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace corvella {

// One translate conversation, as a "translate_sessions" row holds it. Reading never fails: a missing text
// reads as the text form of a missing value, a missing count as 0 and a missing or unreadable time as now.
struct TranslateSession
{
    Q_GADGET
public:
    QString id;
    QString langA;
    QString langB;
    std::optional<QString> title;
    // The note the conversation was saved as; none while it is not saved.
    std::optional<QString> noteId;
    int turnCount = 0;
    QDateTime createdAt;
    QDateTime updatedAt;

    // `now` stands in for the times that cannot be read.
    static TranslateSession fromJson(const QJsonObject &row, const QDateTime &now);
    static TranslateSession fromJson(const QJsonObject &row);

    bool operator==(const TranslateSession &) const = default;
};

// The text form of a JSON value as the rows are read: a string as it is, a number or boolean written out,
// and a missing or null value as "null".
QString translateTextForm(const QJsonValue &value);

// An ISO-8601 time in local time; `fallback` when it is missing or unreadable.
QDateTime translateLocalTime(const QJsonValue &value, const QDateTime &fallback);

} // namespace corvella

Q_DECLARE_METATYPE(corvella::TranslateSession)
