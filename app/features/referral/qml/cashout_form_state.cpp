/*
 * Sends a cash-out request from the form and reports how it ended. The form's source is a
 * RewardsNotifier, and the same record behind it supplies the names and minimum used in the texts.
 * submit raises busy, waits for the reply in a coroutine, lowers busy and then emits done with a
 * finished sentence, which announce can show as a bar.
 */
#include "features/referral/qml/cashout_form_state.h"

#include "core/l10n/app_localizations.h"
#include "domain/referral/providers/rewards_notifier.h"
#include "features/referral/qml/cashout_texts.h"
#include "features/referral/qml/rewards_snack.h"
#include "providers/provider_scope.h"

#include <QCoroTask>

namespace corvella {

namespace {

constexpr int kCashoutOkMs = 5000;
constexpr int kCashoutRefusedMs = 7000;

} // namespace

CashoutFormState::CashoutFormState(QObject *parent)
    : QObject(parent)
{
}

void CashoutFormState::setSource(RewardsNotifier *rewards)
{
    m_rewards = rewards;
}

void CashoutFormState::componentComplete()
{
    // A source set before completion is kept, so the app's scope is not even looked up.
    if (m_rewards)
        return;
    if (ProviderScope *scope = ProviderScope::of(this))
        setSource(&scope->read(rewardsProvider));
}

void CashoutFormState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

// Reads the typed text with the same parser as submit, so the button names the amount that will be
// sent: "25,000.50" shows and sends 25000.
QString CashoutFormState::requestLabel(const QString &amountText) const
{
    return cashoutRequestLabel(l10nForCurrentLocale(), amountText);
}

// The method's label comes from the loaded record, so there is no hint until that has a value.
QString CashoutFormState::methodHint(const QString &methodId) const
{
    if (!m_rewards || !m_rewards->state().hasValue())
        return {};
    return cashoutMethodHint(l10nForCurrentLocale(), *m_rewards->state().value, methodId);
}

void CashoutFormState::submit(const QString &accountName, const QString &accountNumber, const QString &amountText,
                              const QString &methodId)
{
    // A call while a request is out, or with no source, is dropped silently: no done follows it.
    if (m_busy || !m_rewards)
        return;
    // Text without digits becomes 0 and is still sent, leaving the refusal to the backend.
    const qint64 amount = cashoutAmountFromText(amountText);
    setBusy(true);
    // Everything is passed as a parameter and nothing captured. Parameters are copied into the
    // coroutine's frame, while captures would live in the lambda object, which is gone once this
    // statement ends. Dropping the Task when submit returns does not stop the coroutine.
    [[maybe_unused]] QCoro::Task<> filing = [](QPointer<CashoutFormState> self, QPointer<RewardsNotifier> rewards,
                                               QString name, QString number, qint64 amount, QString method) -> QCoro::Task<> {
        QCoro::Task<CashoutResult> asking = rewards->requestCashout(name, number, amount, method);
        const CashoutResult result = co_await std::move(asking);
        // The form may have been destroyed during the wait, so self is tested before any use.
        if (!self)
            co_return;
        // Lowered before done is emitted, so a handler of done may submit again at once.
        self->setBusy(false);
        const AppLocalizations &l10n = l10nForCurrentLocale();
        // The record was reloaded before the result came, so the texts read the fresh one.
        const std::optional<Rewards> record = rewards ? rewards->state().value : std::nullopt;
        if (result.success) {
            emit self->done(cashoutDoneText(l10n, record.value_or(Rewards()), amount, method), true);
            co_return;
        }
        // If the notifier went during the wait, or holds no value, the minimum of a default
        // Rewards stands in.
        const qint64 minimum = record ? record->minPayoutMmk() : Rewards().minPayoutMmk();
        emit self->done(cashoutReasonText(l10n, result, minimum), false);
    }(this, m_rewards, accountName, accountNumber, amount, methodId);
}

void CashoutFormState::announce(QQuickItem *context, const QString &message, bool ok) const
{
    showRewardsSnack(context, message, ok, ok ? kCashoutOkMs : kCashoutRefusedMs);
}

} // namespace corvella
