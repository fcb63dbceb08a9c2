#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace corvella {

// Whether a picture or a clip named by outside text (a banner, an answer) may be fetched: https with a host,
// or http on a loopback host (the local stand-in backend). Anything else (file:, qrc:, data:, other schemes,
// a relative address) never loads, so a remote text cannot make a view read this computer's files.
bool isFetchableMediaUrl(const QUrl &url);

// The same for views: `MediaAddress.checked(url)` gives the address, or an empty one that loads nothing.
class MediaAddress : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QUrl checked(const QUrl &url) const { return isFetchableMediaUrl(url) ? url : QUrl(); }
    Q_INVOKABLE bool fetchable(const QUrl &url) const { return isFetchableMediaUrl(url); }
};

} // namespace corvella
