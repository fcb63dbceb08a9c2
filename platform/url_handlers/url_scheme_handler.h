#pragma once

#include <QString>

namespace corvella {

// Whether the desktop names a program for addresses of the scheme ("mailto", "https"): the default handler of
// x-scheme-handler/<scheme>. An opener started for a scheme without one opens nothing.
bool hasUrlSchemeHandler(const QString &scheme);

} // namespace corvella
