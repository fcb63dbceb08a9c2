/*
 * Answers what an account deletion asks of the app by way of the provider scope around a given
 * object. The factory finds that scope and builds an adapter that reads its providers once, up
 * front; later calls go to the objects read then. The adapter holds them through QPointer, so it
 * owns nothing, and a deleted object reads as null.
 */
#include "features/settings/qml/delete_account_services.h"

#include "core/api/account_api.h"
#include "core/api/api_providers.h"
#include "core/network/connectivity_providers.h"
#include "core/session/session_providers.h"
#include "core/sign_out/sign_out.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

class ScopeDeleteAccountServices : public DeleteAccountServices
{
public:
    explicit ScopeDeleteAccountServices(ProviderScope &scope)
        : m_scope(&scope)
        , m_online(&scope.read(isOnlineProvider))
        , m_user(&scope.read(currentUserProvider))
        , m_account(&scope.read(accountApiProvider))
        , m_client(&scope.read(supabaseClientProvider))
    {
    }

    // With the notifier gone the answer is online, so a lost network verdict does not block the
    // deletion by itself.
    bool online() const override { return !m_online || m_online->isOnline(); }
    QString email() const override { return m_user ? m_user->email() : QString(); }

    QCoro::Task<QJsonObject> requestDeletion() override
    {
        QPointer<AccountApi> account = m_account;
        // A missing account API throws instead of returning an empty reply, which the caller would
        // take for a success.
        if (!account)
            throw std::runtime_error("no backend client");
        QCoro::Task<QJsonObject> deleting = account->deleteAccount();
        co_return co_await std::move(deleting);
    }

    QCoro::Task<> signOutAndClear() override
    {
        QPointer<ProviderScope> scope = m_scope;
        if (!scope)
            throw std::runtime_error("no app scope");
        QCoro::Task<> signingOut = signOutAndClearAll(*scope, false);
        co_await std::move(signingOut);
    }

    QCoro::Task<> signOutDirectly() override
    {
        QPointer<BackendClient> client = m_client;
        if (!client)
            co_return;
        // Nothing gets out of here, since the caller awaits this outside its own try block.
        try {
            QCoro::Task<bool> signingOut = client->auth().signOut();
            co_await std::move(signingOut);
        } catch (...) {
            // The second attempt's failure changes nothing: the session is gone from this device either way.
        }
    }

private:
    QPointer<ProviderScope> m_scope;
    QPointer<IsOnlineNotifier> m_online;
    QPointer<CurrentUserNotifier> m_user;
    QPointer<AccountApi> m_account;
    QPointer<BackendClient> m_client;
};

} // namespace

std::shared_ptr<DeleteAccountServices> appDeleteAccountServices(QObject *inScope)
{
    ProviderScope *scope = ProviderScope::of(inScope);
    if (!scope)
        return nullptr;
    try {
        // The constructor's provider reads can throw; the caller then gets null, just as it does
        // without a scope.
        return std::make_shared<ScopeDeleteAccountServices>(*scope);
    } catch (...) {
        logLine(QStringLiteral("DeleteAccount"), QStringLiteral("no session to delete: ") + currentExceptionText());
        return nullptr;
    }
}

} // namespace corvella
