#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace corvella {

// One spoken turn and its translation: a "translate_turns" row, or the "turn" object the translation
// functions answer. The functions write camel case and the table snake case, so each field reads the
// camel-case key first and the snake-case one when that is missing or null. Reading never fails.
struct TranslateTurn
{
    Q_GADGET
public:
    QString id;
    QString fromLang;
    QString toLang;
    QString heard;
    QString translation;
    double durationS = 0;
    bool hasVoice = false;
    QDateTime createdAt;

    static TranslateTurn fromJson(const QJsonObject &json, const QDateTime &now);
    static TranslateTurn fromJson(const QJsonObject &json);

    // The same turn once its spoken form exists.
    TranslateTurn withVoice() const;

    bool operator==(const TranslateTurn &) const = default;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::TranslateTurn)
