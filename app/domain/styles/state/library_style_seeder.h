#pragma once

#include "domain/profile/setup/profile_style_seeder.h"

#include <QPointer>

namespace corvella {

// The profile's first-run setup seeds the user's style library (UserStyleLibraryNotifier::seedDefaults).
class LibraryStyleSeeder : public ProfileStyleSeeder
{
    Q_OBJECT
public:
    explicit LibraryStyleSeeder(ProviderScope &scope, QObject *parent = nullptr);

    QCoro::Task<> seedDefaults() override;

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
