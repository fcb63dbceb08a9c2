/*
 * Drives an account deletion through begin, requestDeletion, scheduled and signOut. The request
 * and the sign-out run as coroutines that share ownership of the services and hold the state by
 * QPointer, so the object may be destroyed while they wait. A process-wide flag admits one flow at
 * a time, and m_holdsGuard records which instance set it.
 */
#include "features/settings/qml/delete_account_state.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "features/settings/qml/delete_account_rules.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QJsonDocument>

namespace corvella {

namespace {

// One warning sheet in the whole app at a time: a second tap while it is open does nothing.
bool g_deleteFlowOpen = false;

const QString kDeleteTag = QStringLiteral("DeleteAccount");

} // namespace

DeleteAccountState::DeleteAccountState(QObject *parent)
    : QObject(parent)
{
    // The text lines are built in the current language when read, so a language change has to
    // announce them as changed.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &DeleteAccountState::changed);
}

DeleteAccountState::~DeleteAccountState()
{
    // Only the instance that set the flag clears it: one whose begin was refused must not open the
    // way while another's sheet is up.
    if (m_holdsGuard)
        g_deleteFlowOpen = false;
}

void DeleteAccountState::setServices(std::shared_ptr<DeleteAccountServices> services)
{
    m_services = std::move(services);
}

void DeleteAccountState::componentComplete()
{
    if (!m_services)
        m_services = appDeleteAccountServices(this);
}

bool DeleteAccountState::flowOpen() { return g_deleteFlowOpen; }

bool DeleteAccountState::begin()
{
    if (g_deleteFlowOpen)
        return false;
    // Missing services give the same notice as being offline.
    if (!m_services || !m_services->online()) {
        emit notice(l10nText(QStringLiteral("You need to be online to delete your account."),
                             QStringLiteral("အကောင့်ဖျက်ဖို့ အွန်လိုင်း ရောက်နေဖို့ လိုပါတယ်။")));
        return false;
    }
    // Kept from here on: scheduled and emailLine use this copy, not whoever is signed in by then.
    m_email = m_services->email();
    g_deleteFlowOpen = true;
    m_holdsGuard = true;
    m_error.clear();
    emit changed();
    return true;
}

void DeleteAccountState::sheetClosed()
{
    if (m_holdsGuard)
        g_deleteFlowOpen = false;
    m_holdsGuard = false;
}

void DeleteAccountState::requestDeletion()
{
    if (m_busy || !m_services)
        return;
    // After a success busy stays set until scheduled clears it, so no second request can start
    // between the reply and the screen.
    m_busy = true;
    m_error.clear();
    emit changed();
    runDeletionRequest(QPointer<DeleteAccountState>(this));
}

QCoro::Task<> runDeletionRequest(QPointer<DeleteAccountState> state)
{
    const std::shared_ptr<DeleteAccountServices> services = state->m_services;
    QJsonObject reply;
    std::exception_ptr failure;
    try {
        reply = co_await services->requestDeletion();
    } catch (...) {
        failure = std::current_exception();
        logLine(kDeleteTag, QStringLiteral("request failed: ") + currentExceptionText());
    }
    // The wait may have outlived the object or the sheet, so this check comes before any further
    // use of state.
    if (!state || !state->m_shown)
        co_return;
    if (failure) {
        state->m_busy = false;
        state->m_error = deleteFailureMessage(l10nForCurrentLocale(), failure, services->online());
        emit state->changed();
        co_return;
    }
    // The reply crosses the views as a variant map, and scheduled turns it back into JSON for the
    // date and e-mail rules.
    emit state->replied(reply.toVariantMap());
}

void DeleteAccountState::scheduled(const QVariant &reply)
{
    const QJsonObject object = QJsonObject::fromVariantMap(reply.toMap());
    m_when = deletionDateFromReply(object, QDateTime::currentDateTime());
    m_mentionEmail = deletionMentionsEmail(object, m_email);
    m_busy = false;
    emit changed();
}

QString DeleteAccountState::scheduledLine() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return l10n.text(QStringLiteral("Everything will be deleted on %1. To keep your account, just sign in again before then."),
                     QStringLiteral("%1 မှာ အားလုံး ဖျက်ပါမယ်။ အကောင့်ကို ဆက်ထားချင်ရင် အဲဒီမတိုင်ခင် ပြန်ဝင်လိုက်ရုံပါပဲ။"))
        .arg(deletionDateText(l10n, m_when));
}

QString DeleteAccountState::emailLine() const
{
    if (!m_mentionEmail)
        return {};
    return l10nText(QStringLiteral("We sent the details to %1."), QStringLiteral("အသေးစိတ်ကို %1 ကို ပို့ပေးလိုက်ပါပြီ။")).arg(m_email);
}

void DeleteAccountState::signOut()
{
    if (m_signingOut || !m_services)
        return;
    m_signingOut = true;
    emit changed();
    runDeletionSignOut(QPointer<DeleteAccountState>(this));
}

QCoro::Task<> runDeletionSignOut(QPointer<DeleteAccountState> state)
{
    const std::shared_ptr<DeleteAccountServices> services = state->m_services;
    bool failed = false;
    try {
        co_await services->signOutAndClear();
    } catch (...) {
        failed = true;
        logLine(kDeleteTag, QStringLiteral("sign-out after scheduling: ") + currentExceptionText());
    }
    // C++ forbids co_await inside a catch handler, hence the flag and the fallback out here.
    if (failed)
        co_await services->signOutDirectly();
    if (!state)
        co_return;
    state->m_signingOut = false;
    emit state->changed();
}

} // namespace corvella
