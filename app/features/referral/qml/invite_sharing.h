#pragma once

#include "providers/provider.h"
#include "share_target/share_target.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <optional>

namespace corvella {

class AppLocalizations;

// The invite link: the web base ("https://" put in front when it does not begin with "http"; the product's
// own address when empty), "/r/" and the code, joined as they are.
QString inviteUrl(const QString &webBase, const QString &code);
// The same with the environment's web base (none when it is not loaded).
QString inviteUrlFromEnv(const QString &code);

// What a friend receives: the app's line, the invitation, the link and " (code X)".
QString inviteShareText(const AppLocalizations &l10n, const QString &link, const QString &code);
// The remind panel's hint and message to one friend.
QString remindHint(const AppLocalizations &l10n, const QString &name);
QString remindMessage(const AppLocalizations &l10n, const QString &name, const QString &link);

// The address that hands the text to a messaging app: "viber", "messenger" (the link only) and "telegram"
// (the link in "url", the text without it in "text"); none for "system" and any other channel.
std::optional<QUrl> shareAddress(const QString &channel, const QString &text, const QString &link);

// Opens an address in the application the desktop names for its scheme.
class ShareOpener
{
public:
    virtual ~ShareOpener() = default;
    // True when an application was started for it; may throw.
    virtual QCoro::Task<bool> open(QUrl address) = 0;
};

// An address counts as opened only when the desktop has a handler for its scheme and the opener started, so a
// computer without the messaging app gets the text on the clipboard instead of nothing.
class DesktopShareOpener final : public ShareOpener
{
public:
    QCoro::Task<bool> open(QUrl address) override;
};

extern const Provider<ShareOpener> shareOpenerProvider;

// How a share ended: a messaging app took the text, or (there is no share sheet on this desktop) the text went
// to the clipboard.
enum class ShareOutcome { opened, copied };

// Shares through one channel; a channel without an address, an app that is missing and an opener that refuses
// or throws all end with the full text on the clipboard.
QCoro::Task<ShareOutcome> shareVia(ShareOpener &opener, QPointer<ShareTarget> clipboard, QString channel, QString text,
                                   QString link);

} // namespace corvella
