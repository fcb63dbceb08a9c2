#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <stdexcept>

// Test fixtures are written as JSON text; a typo in one must fail loudly rather than read as an empty object.
inline QJsonValue jsonValue(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(("[" + text + "]").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::invalid_argument("bad JSON fixture: " + text.toStdString());
    return document.array().at(0);
}

inline QJsonObject jsonObject(const QString &text)
{
    const QJsonValue value = jsonValue(text);
    if (!value.isObject())
        throw std::invalid_argument("JSON fixture is not an object: " + text.toStdString());
    return value.toObject();
}

inline QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
