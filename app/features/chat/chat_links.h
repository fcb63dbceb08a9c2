#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvella {

// Answers, web sources and image pages come from third parties, so only an absolute http or https address
// with a host (the scheme in any case) is ever handed to the browser: mailto:, file:, javascript:, other
// handlers and relative or host-less text are refused.
std::optional<QUrl> chatLinkUrl(const QString &target);

using ChatUrlOpener = std::function<bool(const QUrl &)>;

// Opens an allowed link outside the app (by default in the desktop's browser); a blank or refused target does
// nothing. True when the opener took it.
bool chatOpenLink(const QString &target, const ChatUrlOpener &opener = {});

// The site a link is on: the parsed host with its first "www." label removed, leading or inner; empty when the
// address parses without a host, and `unparsed` when it does not parse at all.
QString chatLinkDomain(const QString &address, const QString &unparsed);

// The site icon of a domain from the favicon service at `serviceOrigin`: "/s2/favicons" with `domain` and
// `sz`=32 as query values. Empty for an empty domain, so nothing is fetched.
QUrl chatFaviconUrl(const QString &serviceOrigin, const QString &domain);

} // namespace corvella
