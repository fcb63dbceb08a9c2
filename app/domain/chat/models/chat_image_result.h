#pragma once

#include <QJsonObject>
#include <QString>

namespace corvella::chat {

// An image found for an answer (an element of a message's "images"). Missing or null keys read as empty text.
struct ImageResult
{
    QString title;
    QString pageUrl;
    QString thumbnailUrl;
    QString imageUrl;
    QString source;

    static ImageResult fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    bool operator==(const ImageResult &other) const = default;
};

} // namespace corvella::chat
