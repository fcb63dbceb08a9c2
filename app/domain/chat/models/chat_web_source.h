#pragma once

#include <QJsonObject>
#include <QString>

namespace corvella::chat {

// A web page an answer drew on (an element of a message's "sources"). Missing or null keys read as empty text.
// Kept apart from corvella::SearchResult, which is a hit of the note search.
struct SearchResult
{
    QString title;
    QString url;
    QString description;

    static SearchResult fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const SearchResult &other) const = default;
};

} // namespace corvella::chat
