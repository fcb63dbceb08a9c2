#include "features/chat/chat_links.h"

#include "logging/log.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace corvella {

std::optional<QUrl> chatLinkUrl(const QString &target)
{
    const QString trimmed = target.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;
    return url;
}

bool chatOpenLink(const QString &target, const ChatUrlOpener &opener)
{
    if (target.trimmed().isEmpty())
        return false;
    const std::optional<QUrl> url = chatLinkUrl(target);
    if (!url) {
        // The address may carry words of an answer; only that it was refused is logged.
        logLine(QStringLiteral("chat"), QStringLiteral("refused to open a link that is not http or https"));
        return false;
    }
    return opener ? opener(*url) : QDesktopServices::openUrl(*url);
}

QString chatLinkDomain(const QString &address, const QString &unparsed)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (address.trimmed().isEmpty() || !url.isValid())
        return unparsed;
    QString host = url.host();
    // The first "www." that is a whole label, leading or inner; one inside a label ("awww.example.com") is part
    // of the site's name and stays.
    for (qsizetype at = host.indexOf(QStringLiteral("www.")); at >= 0; at = host.indexOf(QStringLiteral("www."), at + 1)) {
        if (at == 0 || host.at(at - 1) == u'.') {
            host.remove(at, 4);
            break;
        }
    }
    return host;
}

QUrl chatFaviconUrl(const QString &serviceOrigin, const QString &domain)
{
    if (domain.isEmpty())
        return {};
    QUrl url(serviceOrigin);
    url.setPath(QStringLiteral("/s2/favicons"));
    QUrlQuery query;
    // Encoded here so that a site name from outside text stays one value even with "&", "=" or "#" in it.
    query.addQueryItem(QStringLiteral("domain"), QString::fromLatin1(QUrl::toPercentEncoding(domain)));
    query.addQueryItem(QStringLiteral("sz"), QStringLiteral("32"));
    url.setQuery(query);
    return url;
}

} // namespace corvella
