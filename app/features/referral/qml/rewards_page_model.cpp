/*
 * Presents the rewards record held by a RewardsNotifier as the strings, maps and lists that QML
 * binds to. Nothing is cached: the getters go through record() and build their result anew on each
 * read. QML reads again on recordChanged, which follows a change of the notifier's state, a change
 * of language and a call of setSources. While there is no record the getters return placeholders
 * or empty values, and phase() tells the page why. refresh() runs detached and is tracked by a
 * counter.
 */
#include "features/referral/qml/rewards_page_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/referral/models/format_ks.h"
#include "domain/referral/providers/referral_events.h"
#include "domain/referral/providers/rewards_notifier.h"
#include "features/referral/qml/cashout_texts.h"
#include "features/referral/qml/invite_sharing.h"
#include "features/referral/qml/rewards_page_texts.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QCoroTask>

namespace corvella {

namespace {

// QML compares these strings, so they have to match the list at the friends property. The switch
// has no default, which lets a compiler warn about a new enumerator; earned leaves through the
// break so that the function returns on every path.
QString friendEndName(FriendEnd end)
{
    switch (end) {
    case FriendEnd::onItsWay: return QStringLiteral("onItsWay");
    case FriendEnd::remind: return QStringLiteral("remind");
    case FriendEnd::reversed: return QStringLiteral("reversed");
    case FriendEnd::earned: break;
    }
    return QStringLiteral("earned");
}

QString cashoutPillName(CashoutPill pill)
{
    switch (pill) {
    case CashoutPill::declined: return QStringLiteral("declined");
    case CashoutPill::sent: return QStringLiteral("sent");
    case CashoutPill::onItsWay: break;
    }
    return QStringLiteral("onItsWay");
}

// One row per cash-out, in the record's order. The pill is worked out once per row, so its key and
// its text cannot disagree.
QVariantList cashoutHistoryRows(const AppLocalizations &l10n, const Rewards &rewards)
{
    QVariantList rows;
    for (const RewardCashout &cashout : rewards.cashouts) {
        const CashoutPill pill = cashoutPill(cashout.status);
        rows.append(QVariantMap{{QStringLiteral("line"), cashoutHistoryLine(l10n, rewards, cashout)},
                                {QStringLiteral("declinedLine"), cashoutDeclinedLine(l10n, cashout)},
                                {QStringLiteral("pill"), cashoutPillName(pill)},
                                {QStringLiteral("pillText"), cashoutPillText(l10n, pill)}});
    }
    return rows;
}

} // namespace

RewardsPageModel::RewardsPageModel(QObject *parent)
    : QObject(parent)
{
    // The getters read the current language at each call, so their results change with it even
    // when the record does not.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &RewardsPageModel::recordChanged);
}

RewardsPageModel::~RewardsPageModel() = default;

void RewardsPageModel::setSources(RewardsNotifier *rewards, ProviderScope *scope)
{
    // Without this the former notifier would go on raising recordChanged, and passing the same
    // notifier twice would raise it twice per change.
    if (m_rewards)
        disconnect(m_rewards, nullptr, this, nullptr);
    m_rewards = rewards;
    m_scope = scope;
    if (m_rewards)
        connect(m_rewards, &RewardsNotifier::stateChanged, this, &RewardsPageModel::recordChanged);
    // Raised for a null notifier too, so that the bindings drop the old record and phase falls
    // back to "loading".
    emit recordChanged();
}

void RewardsPageModel::componentComplete()
{
    if (m_rewards)
        return;
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    // The provider's read can throw. setSources is then not entered, so the page still comes up,
    // with its phase at "loading".
    try {
        setSources(&scope->read(rewardsProvider), scope);
    } catch (...) {
        logLine(QStringLiteral("RewardsScreen"), QStringLiteral("page without its record: ") + currentExceptionText());
    }
}

// Null when there is no notifier or its state has no value yet. The pointer leads into the
// notifier's state, which a later load may replace, so use it within the call and do not store it.
const Rewards *RewardsPageModel::record() const
{
    if (!m_rewards || !m_rewards->state().hasValue())
        return nullptr;
    return &*m_rewards->state().value;
}

QString RewardsPageModel::phase() const
{
    // A value comes before an error: a failed refresh over an older record still gives "value".
    // With no value, a retry after a failure gives "loading" while it runs and "error" only once
    // it has stopped.
    if (record())
        return QStringLiteral("value");
    if (m_rewards && m_rewards->state().hasError() && !m_rewards->state().isLoading())
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

QVariantMap RewardsPageModel::balance() const
{
    const Rewards *rewards = record();
    // The dash stands for an unknown amount, so that neither loading nor a failed load looks like
    // a balance of zero.
    if (!rewards)
        return {{QStringLiteral("amount"), QStringLiteral("—")}, {QStringLiteral("heldLine"), QString()},
                {QStringLiteral("explanation"), QString()}};
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return {{QStringLiteral("amount"), formatKs(l10n, rewards->balanceMmk)},
            {QStringLiteral("heldLine"), balanceHeldLine(l10n, *rewards)},
            {QStringLiteral("explanation"), balanceExplanation(l10n, *rewards)}};
}

QString RewardsPageModel::rateNotice() const
{
    const Rewards *rewards = record();
    if (!rewards || !rewards->rateNotice)
        return {};
    return rateNoticeText(l10nForCurrentLocale(), *rewards->rateNotice);
}

QVariantList RewardsPageModel::friends() const
{
    QVariantList rows;
    const Rewards *rewards = record();
    if (!rewards)
        return rows;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    for (const RewardFriend &friendRow : rewards->friends) {
        // This one result feeds three fields. With unlockNotes at 3, a pending friend with 1 note
        // gets "remind" and canRemind true; a friend who paid but whose reward was reversed gets
        // "reversed" and subscribed false.
        const FriendEnd end = friendEnd(friendRow, rewards->unlockNotes);
        // name stays as the record has it, possibly empty, and the fallback word goes only into
        // shownName.
        rows.append(QVariantMap{
            {QStringLiteral("name"), friendRow.name},
            {QStringLiteral("shownName"), friendRow.name.isEmpty() ? l10n.text(QStringLiteral("Friend"), QStringLiteral("သူငယ်ချင်း")) : friendRow.name},
            {QStringLiteral("initial"), friendInitial(friendRow.name)},
            {QStringLiteral("detail"), friendDetailLine(l10n, friendRow, rewards->unlockNotes)},
            {QStringLiteral("end"), friendEndName(end)},
            {QStringLiteral("subscribed"), end == FriendEnd::earned && friendRow.paid},
            {QStringLiteral("canRemind"), end == FriendEnd::remind},
        });
    }
    return rows;
}

QVariantList RewardsPageModel::ledger() const
{
    QVariantList rows;
    const Rewards *rewards = record();
    if (!rewards)
        return rows;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    for (const RewardEntry &entry : rewards->entries) {
        // negative is false for an amount of zero, in step with ledgerAmountText, which writes it
        // as "+0".
        rows.append(QVariantMap{{QStringLiteral("label"), ledgerLabel(l10n, entry.kind)},
                                {QStringLiteral("dateLine"), ledgerDateLine(l10n, entry)},
                                {QStringLiteral("amount"), ledgerAmountText(entry.amountMmk)},
                                {QStringLiteral("icon"), ledgerIcon(entry)},
                                {QStringLiteral("muted"), ledgerIconMuted(entry)},
                                {QStringLiteral("negative"), entry.amountMmk < 0}});
    }
    return rows;
}

QVariantMap RewardsPageModel::invite() const
{
    const Rewards *rewards = record();
    // A missing record, a missing code and an empty code all become an empty string. The link and
    // text are still built, with a link that ends in "/r/", so the page has to check enabled
    // before offering them.
    const QString code = rewards ? rewards->myCode.value_or(QString()) : QString();
    const QString link = inviteUrlFromEnv(code);
    return {{QStringLiteral("code"), code},
            {QStringLiteral("link"), link},
            {QStringLiteral("text"), inviteShareText(l10nForCurrentLocale(), link, code)},
            {QStringLiteral("enabled"), !code.isEmpty()}};
}

QVariantMap RewardsPageModel::exits() const
{
    const Rewards *rewards = record();
    // Only cashShown is present here; the other keys read as undefined in QML, so check cashShown
    // first.
    if (!rewards)
        return {{QStringLiteral("cashShown"), false}};
    const AppLocalizations &l10n = l10nForCurrentLocale();
    QVariantList methods;
    for (const PayoutMethod &method : rewards->payoutMethods)
        methods.append(QVariantMap{{QStringLiteral("id"), method.id}, {QStringLiteral("label"), method.label}});
    // cashableDigits is the bare number without grouping, 12500 as "12500", while value and unit
    // are texts for display.
    return {{QStringLiteral("cashShown"), rewards->cashShownOn(cashPlatformKey())},
            {QStringLiteral("value"), cashExitValue(l10n, *rewards)},
            {QStringLiteral("unit"), cashExitUnit(l10n, *rewards)},
            {QStringLiteral("subtitle"), cashExitSubtitle(l10n, *rewards)},
            {QStringLiteral("releaseLine"), cashReleaseLine(l10n, *rewards)},
            {QStringLiteral("allowed"), cashoutAllowed(*rewards)},
            {QStringLiteral("cashableDigits"), QString::number(rewards->cashableMmk)},
            {QStringLiteral("methods"), methods},
            {QStringLiteral("history"), cashoutHistoryRows(l10n, *rewards)}};
}

QString RewardsPageModel::remindHint(const QString &name) const
{
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    return corvella::remindHint(l10nForCurrentLocale(), name);
}

QString RewardsPageModel::remindMessage(const QString &name, const QString &link) const
{
    return corvella::remindMessage(l10nForCurrentLocale(), name, link);
}

void RewardsPageModel::opened()
{
    // The event is logged whether or not a record has arrived.
    if (m_scope)
        logReferralEvent(*m_scope, QStringLiteral("referral_rewards_opened"));
    // A record already shown stays while a fresh one loads; without one the provider is loading by itself.
    if (record())
        refresh();
}

void RewardsPageModel::refresh()
{
    if (!m_rewards)
        return;
    // A count and not a flag, because refreshes can overlap: two calls take it to 2, the first to
    // finish leaves 1, and refreshing stays true until the second ends.
    ++m_refreshing;
    emit refreshingChanged();
    // Both objects come in as QPointer parameters, not captures, since the coroutine outlives this
    // call and the lambda.
    [[maybe_unused]] QCoro::Task<> running = [](QPointer<RewardsPageModel> self, QPointer<RewardsNotifier> rewards) -> QCoro::Task<> {
        if (rewards) {
            QCoro::Task<> refreshing = rewards->refresh();
            co_await std::move(refreshing);
        }
        // The page may have been closed during the wait; its counter went with it.
        if (self) {
            --self->m_refreshing;
            emit self->refreshingChanged();
        }
    }(this, m_rewards);
}

} // namespace corvella
