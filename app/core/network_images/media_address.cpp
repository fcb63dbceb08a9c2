/*
 * Judges an address by its text alone, without a name lookup: over http a host passes only when it
 * is localhost or a literal loopback address such as 127.0.0.1.
 */
#include "core/network_images/media_address.h"

#include <QHostAddress>

namespace corvella {

bool isFetchableMediaUrl(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace corvella
