/*
 * Turns the suggestions for a note into JSON and back. Reading never rejects the whole object:
 * NoteSuggestions::fromJson walks the items, lets NoteSuggestion::fromJson pick out what has the
 * right type, and drops entries that cannot be identified. Writing goes the same way down, leaving
 * out unset optional texts, so that what toJson writes can be read again by fromJson.
 */
#include "core/models/note_suggestion.h"

#include "core/models/json_read.h"

#include <QJsonArray>

namespace corvella {

namespace {

// Leaves the key out instead of writing null. The reader treats both as absent, so an unset text
// stays unset after a round trip.
void insertIfSet(QJsonObject &json, const char *key, const std::optional<QString> &value)
{
    if (value)
        json.insert(QLatin1String(key), *value);
}

} // namespace

NoteSuggestion NoteSuggestion::fromJson(const QJsonObject &json)
{
    NoteSuggestion suggestion;
    const QJsonValue kind = json.value(QStringLiteral("kind"));
    // Without a text here the member keeps its default, "action". The key below has no such
    // default and stays empty, which makes the list reader drop the entry.
    if (kind.isString())
        suggestion.kind = kind.toString();
    const QJsonValue key = json.value(QStringLiteral("key"));
    if (key.isString())
        suggestion.key = key.toString();
    // These texts are trimmed and a blank one becomes unset, so "  " for a label is not written
    // back by toJson. Kind and key are taken exactly as they stand.
    suggestion.label = jsonread::trimmedTextIfAny(json, QStringLiteral("label"));
    suggestion.hint = jsonread::trimmedTextIfAny(json, QStringLiteral("hint"));
    suggestion.prompt = jsonread::trimmedTextIfAny(json, QStringLiteral("prompt"));
    suggestion.styleId = jsonread::trimmedTextIfAny(json, QStringLiteral("styleId"));
    suggestion.styleName = jsonread::trimmedTextIfAny(json, QStringLiteral("styleName"));
    suggestion.language = jsonread::trimmedTextIfAny(json, QStringLiteral("language"));
    suggestion.outputLanguage = jsonread::trimmedTextIfAny(json, QStringLiteral("outputLanguage"));
    return suggestion;
}

QJsonObject NoteSuggestion::toJson() const
{
    QJsonObject json{{QStringLiteral("kind"), kind}, {QStringLiteral("key"), key}};
    insertIfSet(json, "label", label);
    insertIfSet(json, "hint", hint);
    insertIfSet(json, "prompt", prompt);
    insertIfSet(json, "styleId", styleId);
    insertIfSet(json, "styleName", styleName);
    insertIfSet(json, "language", language);
    insertIfSet(json, "outputLanguage", outputLanguage);
    return json;
}

NoteSuggestions NoteSuggestions::fromJson(const QJsonObject &json)
{
    NoteSuggestions suggestions;
    const QJsonValue items = json.value(QStringLiteral("items"));
    if (items.isArray()) {
        for (const QJsonValue &item : items.toArray()) {
            if (!item.isObject())
                continue;
            NoteSuggestion suggestion = NoteSuggestion::fromJson(item.toObject());
            // An entry without a usable key is skipped and its neighbours are kept, in their
            // order.
            if (!suggestion.key.isEmpty())
                suggestions.items.append(suggestion);
        }
    }
    const QJsonValue language = json.value(QStringLiteral("language"));
    suggestions.language = language.isString() ? language.toString() : QString();
    // Only a JSON true counts: a missing key, 1 or the text "true" all read as false.
    suggestions.cached = json.value(QStringLiteral("cached")) == QJsonValue(true);
    suggestions.fallback = json.value(QStringLiteral("fallback")) == QJsonValue(true);
    const QJsonValue generatedAt = json.value(QStringLiteral("generatedAt"));
    if (generatedAt.isString())
        suggestions.generatedAt = Timestamp::tryParse(generatedAt.toString());
    return suggestions;
}

QJsonObject NoteSuggestions::toJson() const
{
    QJsonArray list;
    for (const NoteSuggestion &item : items)
        list.append(item.toJson());
    // Unlike the optional texts of an item, every key is written here, with null for an unset
    // time. Reading that null back fails the isString test and leaves generatedAt unset.
    return QJsonObject{{QStringLiteral("items"), list},
                       {QStringLiteral("language"), language},
                       {QStringLiteral("cached"), cached},
                       {QStringLiteral("fallback"), fallback},
                       {QStringLiteral("generatedAt"),
                        generatedAt ? QJsonValue(generatedAt->toIsoString()) : QJsonValue(QJsonValue::Null)}};
}

} // namespace corvella
