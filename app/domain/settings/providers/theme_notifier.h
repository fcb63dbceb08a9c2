#pragma once

#include "keychain/keychain_store.h"
#include "providers/provider_scope.h"
#include "domain/settings/providers/theme_modes.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

class Preferences;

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
    Q_PROPERTY(bool settled READ settled NOTIFY stateChanged)
public:
    static constexpr const char *keychainKey = "theme_mode";
    // The preference that keeps the mode last shown, read at once when the notifier is made.
    static constexpr const char *lastShownKey = "lastShownThemeMode";

    // lastShown: where the mode last shown is kept for the next start (none: nothing is kept).
    explicit ThemeNotifier(KeychainStore &keychain, Preferences *lastShown = nullptr, QObject *parent = nullptr);

    ThemeMode mode() const { return m_mode; }
    QString modeName() const { return themeModeName(m_mode); }
    // Whether the mode is the one to show: the stored choice has been read (or found missing or unreadable),
    // the mode last shown was found, or a mode was chosen since.
    bool settled() const { return m_settled; }

    // The state changes at once; a failed keychain write reaches the caller and the new mode stays for this run.
    QCoro::Task<void> setTheme(ThemeMode mode);
    Q_INVOKABLE void choose(const QString &modeName);

signals:
    void stateChanged();

private:
    QCoro::Task<void> loadTheme();
    void rememberShown();

    KeychainStore &m_keychain;
    Preferences *m_lastShown;
    ThemeMode m_mode = ThemeModes::system;
    bool m_settled = false;
    bool m_chosen = false;
};

extern const Provider<ThemeNotifier> themeProvider;

} // namespace corvella
