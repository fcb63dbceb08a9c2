/*
 * Feeds the passkeys page: it maps the state of a PasskeysNotifier to a phase and rows, and runs
 * the add and remove flows against the PasskeyService. Both sources arrive through setSources,
 * called directly or from componentComplete with those of the provider scope. A flow sets its
 * flag, awaits the service and hands the result to settle, which reloads the list and sends the
 * notice; after that the flow clears its flag. The page may be destroyed while a flow waits, so
 * flows reach it and the list through QPointers.
 */
#include "features/settings/qml/passkeys_screen_state.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/passkeys/passkey_guard.h"
#include "core/passkeys/passkey_service.h"
#include "core/passkeys/passkeys_notifier.h"
#include "core/session/session_providers.h"
#include "features/settings/qml/passkey_row_text.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QCoroTask>
#include <QVariantMap>

namespace corvella {

PasskeysScreenState::PasskeysScreenState(QObject *parent)
    : QObject(parent)
{
    // The subtitles are built in the current locale, so a change of language has to make the page
    // read the rows again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &PasskeysScreenState::listChanged);
}

void PasskeysScreenState::setSources(PasskeyService *service, PasskeysNotifier *list)
{
    // Without this a replaced list would go on emitting listChanged for this page.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_service = service;
    m_list = list;
    if (m_list)
        connect(m_list, &PasskeysNotifier::changed, this, &PasskeysScreenState::listChanged);
    // Emitted even for a null list, since phase and rows then change as well.
    emit listChanged();
}

void PasskeysScreenState::componentComplete()
{
    // A list set before completion wins, and the scope is not asked at all.
    if (m_list)
        return;
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    // If either source throws, setSources does not run: m_list stays null, phase stays "loading",
    // and add and remove return at once.
    try {
        // Watched, so the list goes when the page does.
        m_watch = scope->watch(passkeysProvider, scope->read(currentUserProvider).userId());
        setSources(&scope->read(passkeyServiceProvider), m_watch.get());
    } catch (...) {
        logLine(QStringLiteral("PasskeysScreen"), QStringLiteral("page without its sources: ") + currentExceptionText());
    }
}

QString PasskeysScreenState::phase() const
{
    if (!m_list)
        return QStringLiteral("loading");
    const PasskeysNotifier::State &state = m_list->state();
    // The error is tested first, so a state holding both an error and earlier rows counts as
    // "failed".
    if (state.hasError())
        return QStringLiteral("failed");
    // Rows already shown stay while the list loads again.
    if (state.hasValue())
        return state.value->isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
    return QStringLiteral("loading");
}

QVariantList PasskeysScreenState::rows() const
{
    QVariantList rows;
    if (!m_list || !m_list->state().hasValue())
        return rows;
    const AppLocalizations &l10n = l10nForCurrentLocale();
    for (const PasskeyRecord &record : *m_list->state().value)
        rows.append(QVariantMap{{QStringLiteral("id"), record.id}, {QStringLiteral("title"), passkeyRowTitle(record)},
                                {QStringLiteral("subtitle"), passkeyRowSubtitle(l10n, record)}});
    return rows;
}

void PasskeysScreenState::reload()
{
    if (m_list)
        m_list->reload();
}

// Static and given QPointers, because the page may be gone by the time it runs. A caller may touch
// the page afterwards only when this returns true.
bool PasskeysScreenState::settle(const QPointer<PasskeysScreenState> &self, const QPointer<PasskeysNotifier> &list,
                                 std::exception_ptr failure, const QString &doneText)
{
    // The list is the account's, not the page's: it reloads even when the page went.
    if (!failure && list)
        list->reload();
    if (!self)
        return false;
    if (!failure) {
        emit self->notice(doneText, true);
        return true;
    }
    // A cancelled prompt has no text: nothing is said.
    const std::optional<QString> text = passkeyFailureMessage(passkeyExceptionFrom(std::move(failure)).failure());
    if (text)
        emit self->notice(*text, false);
    return true;
}

void PasskeysScreenState::add()
{
    if (!m_service || m_adding)
        return;
    // Set before the flow starts, because the flow runs at once up to its first suspension and may
    // even finish there, clearing the flag again.
    m_adding = true;
    emit flowsChanged();
    QPointer<PasskeysScreenState> self(this);
    QPointer<PasskeysNotifier> list(m_list);
    // The lambda captures nothing and takes all it needs as parameters: those are kept in the
    // coroutine's frame, while captures would go with the lambda object at the end of add.
    auto flow = [](QPointer<PasskeyService> service, QPointer<PasskeysScreenState> self,
                   QPointer<PasskeysNotifier> list) -> QCoro::Task<void> {
        // Kept for settle, so that success and failure take the same path after the await.
        std::exception_ptr failure;
        try {
            auto registering = service->registerPasskey();
            co_await std::move(registering);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!settle(self, list, failure, l10nText(QStringLiteral("Passkey added"), QStringLiteral("Passkey ထည့်ပြီးပါပြီ"))))
            co_return;
        self->m_adding = false;
        emit self->flowsChanged();
    };
    QCoro::connect(flow(m_service, self, list), this, [] { });
}

void PasskeysScreenState::remove(const QString &id)
{
    // One removal at a time: while "a" is being removed, a call for "b" is ignored, not queued. An
    // empty id is refused because an empty m_removingId means that nothing is being removed.
    if (!m_service || !m_removingId.isEmpty() || id.isEmpty())
        return;
    m_removingId = id;
    emit flowsChanged();
    QPointer<PasskeysScreenState> self(this);
    QPointer<PasskeysNotifier> list(m_list);
    auto flow = [](QPointer<PasskeyService> service, QString id, QPointer<PasskeysScreenState> self,
                   QPointer<PasskeysNotifier> list) -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            auto deleting = service->deletePasskey(id);
            co_await std::move(deleting);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!settle(self, list, failure, l10nText(QStringLiteral("Passkey removed"), QStringLiteral("Passkey ဖယ်ရှားပြီးပါပြီ"))))
            co_return;
        // Cleared on failure too, so the same row can be tried again.
        self->m_removingId.clear();
        emit self->flowsChanged();
    };
    QCoro::connect(flow(m_service, id, self, list), this, [] { });
}

} // namespace corvella
