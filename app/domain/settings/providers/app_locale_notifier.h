#pragma once

#include "keychain/keychain_store.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

namespace corvella {

// The interface language chosen on this device: a language code ("en", "my"), or none to follow the system.
class AppLocaleNotifier : public QObject
{
    Q_OBJECT
    // Empty while the system language is followed.
    Q_PROPERTY(QString languageCode READ languageCodeOrEmpty NOTIFY stateChanged)
public:
    static constexpr const char *keychainKey = "app_locale";
    // Mirrors the chosen language into the signed-in user's profile; started without waiting.
    using ProfileSync = std::function<void(const QString &languageCode)>;

    explicit AppLocaleNotifier(KeychainStore &keychain, QObject *parent = nullptr);

    std::optional<QString> state() const { return m_state; }
    QString languageCodeOrEmpty() const { return m_state.value_or(QString()); }

    // State and the current-locale mirror change first; then the keychain item is written; then the profile
    // sync starts. A failed write reaches the caller and skips the sync.
    QCoro::Task<void> set(QString languageCode);
    // For views: like set, with a failure logged.
    Q_INVOKABLE void choose(const QString &languageCode);

    void setProfileSync(ProfileSync sync) { m_profileSync = std::move(sync); }
    // Completes when the stored choice has been read at creation.
    QCoro::Task<void> loaded();

signals:
    void stateChanged();

private:
    QCoro::Task<void> load();

    KeychainStore &m_keychain;
    std::optional<QString> m_state;
    ProfileSync m_profileSync;
    bool m_loaded = false;
};

extern const Provider<AppLocaleNotifier> appLocaleProvider;

} // namespace corvella
