#pragma once

#include "core/models/timestamp.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// One server-made suggestion for a note: a question to ask, a rewrite into a style or a document to make.
struct NoteSuggestion
{
    QString kind = QStringLiteral("action");
    QString key;
    std::optional<QString> label;
    std::optional<QString> hint;
    std::optional<QString> prompt;
    std::optional<QString> styleId;
    std::optional<QString> styleName;
    std::optional<QString> language;
    std::optional<QString> outputLanguage;

    bool isAsk() const { return kind == QLatin1String("ask"); }
    bool isRewrite() const { return kind == QLatin1String("rewrite"); }

    // Lenient: values of the wrong type read as absent.
    static NoteSuggestion fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const NoteSuggestion &other) const = default;
};

// The suggestions of one note, as the server sent them; toJson is also the cache format.
struct NoteSuggestions
{
    QList<NoteSuggestion> items;
    QString language;
    bool cached = false;
    bool fallback = false;
    std::optional<Timestamp> generatedAt;

    static NoteSuggestions fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const NoteSuggestions &other) const = default;
};

} // namespace corvella
