/*
 * Carries out the taps on the invite card and the remind panel: clipboard writes, hand-offs to a
 * messaging app and the referral events that go with them. The scope, opener and clipboard have to
 * arrive first, through setSources or componentComplete; until then each step that needs a missing
 * one is skipped. share and remind differ only in the event they log and meet in startShare, which
 * runs a coroutine nobody waits for.
 */
#include "features/referral/qml/invite_actions.h"

#include "core/l10n/app_localizations.h"
#include "domain/referral/providers/referral_events.h"
#include "features/referral/qml/invite_sharing.h"
#include "features/referral/qml/rewards_snack.h"
#include "share_target/share_target.h"
#include "core/widgets/snack_bar_messenger.h"

#include <QCoroTask>

namespace corvella {

InviteActions::InviteActions(QObject *parent)
    : QObject(parent)
{
}

void InviteActions::setSources(ProviderScope *scope, ShareOpener *opener, ShareTarget *clipboard)
{
    m_scope = scope;
    m_opener = opener;
    m_clipboard = clipboard;
}

void InviteActions::componentComplete()
{
    // An opener given through setSources before QML completes the object wins, and the scope's own
    // providers are then not read.
    if (m_opener)
        return;
    if (ProviderScope *scope = ProviderScope::of(this))
        setSources(scope, &scope->read(shareOpenerProvider), &scope->read(shareTargetProvider));
}

void InviteActions::logEvent(const QString &event, const QString &key, const QString &value)
{
    if (m_scope)
        logReferralEvent(*m_scope, event, QVariantMap{{key, value}});
}

void InviteActions::copyCode(QQuickItem *context, const QString &code)
{
    // Leaves before the event and the bar, so nothing is reported as copied when nothing reached
    // the clipboard.
    if (code.isEmpty() || !m_clipboard)
        return;
    m_clipboard->copyToClipboard(code);
    logEvent(QStringLiteral("referral_code_copied"), QStringLiteral("target"), QStringLiteral("code"));
    showRewardsSnack(context, l10nText(QStringLiteral("Code copied"), QStringLiteral("ကုဒ် ကူးပြီးပါပြီ")), true,
                     SnackBarMessenger::kToastMs);
}

void InviteActions::copyLink(QQuickItem *context, const QString &link)
{
    if (link.isEmpty() || !m_clipboard)
        return;
    m_clipboard->copyToClipboard(link);
    // Shares its event name with copyCode; only the target value, "link" or "code", tells the two
    // apart.
    logEvent(QStringLiteral("referral_code_copied"), QStringLiteral("target"), QStringLiteral("link"));
    showRewardsSnack(context, l10nText(QStringLiteral("Link copied"), QStringLiteral("လင့်ခ် ကူးပြီးပါပြီ")), true,
                     SnackBarMessenger::kToastMs);
}

void InviteActions::share(QQuickItem *context, const QString &channel, const QString &text, const QString &link)
{
    // Logged before the outcome is known, so the event counts attempts, including those that end
    // on the clipboard.
    logEvent(QStringLiteral("referral_shared"), QStringLiteral("channel"), channel);
    startShare(context, channel, text, link);
}

void InviteActions::remind(QQuickItem *context, const QString &channel, const QString &message, const QString &link)
{
    logEvent(QStringLiteral("referral_remind_sent"), QStringLiteral("channel"), channel);
    startShare(context, channel, message, link);
}

void InviteActions::startShare(QQuickItem *context, const QString &channel, const QString &text, const QString &link)
{
    if (!m_opener)
        return;
    // The lambda captures nothing and takes everything as parameters: a coroutine keeps its
    // parameters across a suspension, while captures would go with the temporary lambda at the end
    // of this statement. The clipboard and the page item are QPointers because either may be
    // destroyed during the wait; the opener is a plain pointer and has to outlive the share.
    [[maybe_unused]] QCoro::Task<> sharing = [](ShareOpener *opener, QPointer<ShareTarget> clipboard, QPointer<QQuickItem> where,
                                                QString channel, QString text, QString link) -> QCoro::Task<> {
        QCoro::Task<ShareOutcome> handing = shareVia(*opener, clipboard, channel, text, link);
        const ShareOutcome outcome = co_await std::move(handing);
        // With no share sheet here, the person has to know the text waits on the clipboard.
        if (outcome == ShareOutcome::copied && where)
            showRewardsSnack(where, l10nText(QStringLiteral("Message copied — paste it where you like"),
                                             QStringLiteral("စာကို ကူးပြီးပါပြီ — ကြိုက်တဲ့နေရာမှာ paste လုပ်ပါ")),
                             true, SnackBarMessenger::kToastMs);
    }(m_opener, m_clipboard, context, channel, text, link);
}

} // namespace corvella
