#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace corvella {

// What content links ask of screens that routing cannot reach by a location alone. The app's set-up installs
// the screens' side; until then the requests go nowhere.
class ContentLinkRequests
{
public:
    virtual ~ContentLinkRequests();
    // The notes tab opens on its to-do segment when it next shows.
    virtual void requestTodoSegment() = 0;
    // The home page opens the What's-new sheet when it next shows.
    virtual void requestWhatsNew() = 0;
    // Offers the text for sharing. The desktop has no share sheet: it goes to the clipboard, and the context's
    // window says so.
    virtual void shareText(QPointer<QObject> context, const QString &text) = 0;
};

extern const Provider<ContentLinkRequests> contentLinkRequestsProvider;

} // namespace corvella
