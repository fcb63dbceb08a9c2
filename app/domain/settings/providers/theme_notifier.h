#pragma once

#include "keychain/keychain_store.h"
#include "providers/provider_scope.h"
#include "domain/settings/providers/theme_modes.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

using ThemeMode = ThemeModes::Mode;

// The mode whose name equals the text exactly; system for anything else.
ThemeMode themeModeFromName(const QString &name);
QString themeModeName(ThemeMode mode);

// The theme mode chosen on this device, "system" until the stored choice is read.
class ThemeNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::ThemeModes::Mode mode READ mode NOTIFY stateChanged)
    Q_PROPERTY(QString modeName READ modeName NOTIFY stateChanged)
public:
    static constexpr const char *keychainKey = "theme_mode";

    explicit ThemeNotifier(KeychainStore &keychain, QObject *parent = nullptr);

    ThemeMode mode() const { return m_mode; }
    QString modeName() const { return themeModeName(m_mode); }

    // The state changes at once; a failed keychain write reaches the caller and the new mode stays for this run.
    QCoro::Task<void> setTheme(ThemeMode mode);
    Q_INVOKABLE void choose(const QString &modeName);

signals:
    void stateChanged();

private:
    QCoro::Task<void> loadTheme();

    KeychainStore &m_keychain;
    ThemeMode m_mode = ThemeModes::system;
};

extern const Provider<ThemeNotifier> themeProvider;

} // namespace corvella
