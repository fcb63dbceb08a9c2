/*
 * Asks GIO for the default handler of a URL scheme and reports only whether there is one.
 */
#include "url_handlers/url_scheme_handler.h"

#undef signals
#include <gio/gio.h>
// GIO's headers use this word as a member name, so Qt's macro returns only after them.
#define signals Q_SIGNALS

namespace corvella {

bool hasUrlSchemeHandler(const QString &scheme)
{
    // " MailTo " is looked up as "mailto".
    const QByteArray name = scheme.trimmed().toLower().toUtf8();
    if (name.isEmpty())
        return false;
    GAppInfo *handler = g_app_info_get_default_for_uri_scheme(name.constData());
    if (!handler)
        return false;
    g_object_unref(handler);
    return true;
}

} // namespace corvella
