#include "features/referral/qml/invite_sharing.h"

#include "core/config/env.h"
#include "core/l10n/app_localizations.h"
#include "logging/log.h"
// The provider's virtual table is made here and names readForQml, which this header defines: without it an
// optimised library is left without it, since no other source reads this provider.
#include "providers/provider_scope.h"
#include "share_target/share_target.h"
#include "url_handlers/url_scheme_handler.h"

#include <QDesktopServices>

namespace corvella {

namespace {

// Where invite links point when the deployment names no web base.
const QString kProductWebAddress = QStringLiteral("https://corvella.app");

// As a URI component: letters, digits and - _ . ! ~ * ' ( ) stay, everything else is UTF-8 percent-encoded.
QString uriComponent(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

} // namespace

QString inviteUrl(const QString &webBase, const QString &code)
{
    QString base = webBase;
    if (base.isEmpty())
        base = kProductWebAddress;
    else if (!base.startsWith(QLatin1String("http")))
        base = QStringLiteral("https://") + base;
    return base + QStringLiteral("/r/") + code;
}

QString inviteUrlFromEnv(const QString &code)
{
    QString base;
    try {
        base = Env::webBaseUrl();
    } catch (const std::exception &) {
        // Not loaded, or no key: the product's own address serves.
    }
    return inviteUrl(base, code);
}

QString inviteShareText(const AppLocalizations &l10n, const QString &link, const QString &code)
{
    return l10n.text(QStringLiteral("I turn my voice into notes with Corvella."),
                     QStringLiteral("Corvella နဲ့ အသံကို မှတ်စုအဖြစ် ပြောင်းနေတယ်။"))
        + QLatin1Char(' ')
        + l10n.text(QStringLiteral("Join me with this link:"), QStringLiteral("ဒီလင့်ခ်ကနေ ဝင်ပြီး စမ်းကြည့်ပါ —"))
        + QLatin1Char(' ') + link + l10n.text(QStringLiteral(" (code %1)"), QStringLiteral(" (ကုဒ် %1)")).arg(code);
}

QString remindHint(const AppLocalizations &l10n, const QString &name)
{
    return l10n.text(QStringLiteral("A nudge from you, not from us. It goes in your own chat with %1."),
                     QStringLiteral("ဒါက ကျွန်ုပ်တို့ ပို့တာ မဟုတ်ပါဘူး၊ သင် ကိုယ်တိုင် %1 နဲ့ chat ထဲ ပို့တာပါ။"))
        .arg(name);
}

QString remindMessage(const AppLocalizations &l10n, const QString &name, const QString &link)
{
    return l10n.text(QStringLiteral("%1, try making one voice note in Corvella — it only takes a minute. %2"),
                     QStringLiteral("%1 ရေ၊ Corvella မှာ အသံမှတ်စု တစ်ခု စမ်းလုပ်ကြည့်ပါဦး — တစ်မိနစ်လောက်ပဲ ကြာပါတယ်။ %2"))
        .arg(name, link);
}

std::optional<QUrl> shareAddress(const QString &channel, const QString &text, const QString &link)
{
    QString address;
    if (channel == u"viber") {
        address = QStringLiteral("viber://forward?text=") + uriComponent(text);
    } else if (channel == u"messenger") {
        address = QStringLiteral("fb-messenger://share/?link=") + uriComponent(link);
    } else if (channel == u"telegram") {
        QString rest = text;
        if (!link.isEmpty())
            rest.remove(link);
        address = QStringLiteral("https://t.me/share/url?url=") + uriComponent(link) + QStringLiteral("&text=")
            + uriComponent(rest.trimmed());
    } else {
        return std::nullopt;
    }
    return QUrl(address, QUrl::StrictMode);
}

QCoro::Task<bool> DesktopShareOpener::open(QUrl address)
{
    // The addresses are the app's own, of three fixed schemes; the user's text is only in their queries.
    if (!hasUrlSchemeHandler(address.scheme()))
        co_return false;
    co_return QDesktopServices::openUrl(address);
}

const Provider<ShareOpener> shareOpenerProvider{"shareOpenerProvider", [](ProviderScope &) {
    return std::make_unique<DesktopShareOpener>();
}};

QCoro::Task<ShareOutcome> shareVia(ShareOpener &opener, QPointer<ShareTarget> clipboard, QString channel, QString text,
                                   QString link)
{
    if (const std::optional<QUrl> address = shareAddress(channel, text, link)) {
        bool opened = false;
        try {
            QCoro::Task<bool> opening = opener.open(*address);
            opened = co_await std::move(opening);
        } catch (const std::exception &) {
            logLine(QStringLiteral("Rewards"), QStringLiteral("the %1 share did not open").arg(channel));
        }
        if (opened)
            co_return ShareOutcome::opened;
    }
    if (clipboard)
        clipboard->copyToClipboard(text);
    co_return ShareOutcome::copied;
}

} // namespace corvella
