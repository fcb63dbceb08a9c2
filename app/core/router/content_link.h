#pragma once

#include <QString>
#include <QUrl>

namespace corvella {

// What a content link leads to.
enum class ContentLinkKind { none, external, web, communityHub, push, tab, todo, whatsNew };

// A classified content link: `route` for web, push and tab, `uri` for external.
struct ContentLinkTarget
{
    ContentLinkKind kind = ContentLinkKind::none;
    QString route;
    QUrl uri;

    friend bool operator==(const ContentLinkTarget &, const ContentLinkTarget &) = default;
};

// Classifies a link the backend wrote (push data, notifications, banners, community posts). Pure; never
// fails. A route rebuilt from segments keeps each segment percent-encoded, so that an encoded "/" inside a
// segment cannot add a level to the route.
ContentLinkTarget resolveContentLink(const QString &link);

} // namespace corvella
