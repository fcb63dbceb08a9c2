#pragma once

#include "features/settings/qml/sign_out_flow.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

// The sign-out checks over the app's own services: the unsent recordings, the outbox and the waiting text
// notes, and the one sign-out of the app.
class AppSignOutChecks final : public SignOutChecks
{
public:
    explicit AppSignOutChecks(ProviderScope &scope);

    std::optional<QString> userId() const override;
    QCoro::Task<QStringList> unsentRecordings(QString userId) override;
    void sendAllUnsent(QString userId) override;
    QCoro::Task<int> unsyncedNotes(QString userId) override;
    QCoro::Task<> signOut() override;

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
