/*
 * Hands an address to the desktop's opener and puts text on the clipboard, doing nothing if there
 * is no clipboard.
 */
#include "features/settings/qml/contact_launcher.h"

#include "core/utils/external_link.h"
#include "url_handlers/url_scheme_handler.h"

#include <QClipboard>
#include <QGuiApplication>

namespace corvella {

QCoro::Task<bool> DesktopContactLauncher::launch(QUrl address)
{
    if (!hasUrlSchemeHandler(address.scheme()))
        co_return false;
    // Full encoding passes spaces and non-ASCII characters on percent-encoded.
    co_return openExternalLink(address.toString(QUrl::FullyEncoded));
}

QCoro::Task<> DesktopContactLauncher::copy(QString text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    co_return;
}

} // namespace corvella
