/*
 * Decides which theme mode to show from three sources: the mode last shown, kept in the
 * preferences and available at once; the keychain item, which arrives later and replaces it; and a
 * choice made in this run, which beats both. Each mode that is read or chosen is copied to the
 * preferences for the next start. Modes are stored by their enum key.
 */
#include "domain/settings/providers/theme_notifier.h"

#include "core/providers/platform_providers.h"
#include "domain/settings/providers/read_setting.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <QMetaEnum>
#include <QPointer>

namespace corvella {

const Provider<ThemeNotifier> themeProvider{"themeProvider", [](ProviderScope &scope) {
    return std::make_unique<ThemeNotifier>(scope.read(keychainStoreProvider), &scope.read(preferencesProvider));
}};

ThemeMode themeModeFromName(const QString &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<ThemeMode>().keyToValue(name.toLatin1().constData(), &ok);
    // keyToValue also accepts numbers and scoped names; only an exact key counts.
    if (!ok || themeModeName(ThemeMode(value)) != name)
        return ThemeModes::system;
    return ThemeMode(value);
}

QString themeModeName(ThemeMode mode)
{
    return QString::fromLatin1(QMetaEnum::fromType<ThemeMode>().valueToKey(mode));
}

ThemeNotifier::ThemeNotifier(KeychainStore &keychain, Preferences *lastShown, QObject *parent)
    : QObject(parent)
    , m_keychain(keychain)
    , m_lastShown(lastShown)
{
    // The look last shown stands until the keychain answers, which can take a while at start-up: the first
    // frame then already has the look the keychain will give.
    const std::optional<QString> last =
        m_lastShown ? m_lastShown->getString(QString::fromLatin1(lastShownKey)) : std::nullopt;
    if (last) {
        m_mode = themeModeFromName(*last);
        m_settled = true;
    }
    // Started last, because loadTheme compares against the mode and the settled flag set above.
    loadTheme();
}

QCoro::Task<void> ThemeNotifier::loadTheme()
{
    QPointer<ThemeNotifier> self(this);
    std::optional<ThemeMode> read;
    try {
        const std::optional<QString> stored = co_await readSetting(m_keychain, QString::fromLatin1(keychainKey));
        // Nothing stored, or a platform error that readSetting swallowed, counts as system. Only
        // another exception leaves read empty, and then the mode in use stays.
        read = stored ? themeModeFromName(*stored) : ThemeModes::system;
    } catch (...) {
        logLine(QStringLiteral("Settings"), QStringLiteral("theme_mode load failed: ") + currentExceptionText());
    }
    // A choice made while the read was under way is newer than what was stored.
    if (!self || self->m_chosen)
        co_return;
    const bool changed = read && *read != m_mode;
    if (read)
        m_mode = *read;
    // Last shown dark and stored light signals the change; dark and dark stays silent. Without a
    // last shown mode the signal is sent even if the mode remains system, because settled turns
    // true.
    if (changed || !m_settled) {
        m_settled = true;
        emit stateChanged();
    }
    if (read)
        rememberShown();
}

void ThemeNotifier::rememberShown()
{
    // Writes only when the kept name differs or is missing, so an ordinary start with an unchanged
    // theme does not touch the preferences.
    if (m_lastShown && m_lastShown->getString(QString::fromLatin1(lastShownKey)) != modeName())
        m_lastShown->setString(QString::fromLatin1(lastShownKey), modeName());
}

QCoro::Task<void> ThemeNotifier::setTheme(ThemeMode mode)
{
    m_mode = mode;
    m_settled = true;
    // Set before the first wait, so that a loadTheme still reading finds it and drops the older
    // stored mode.
    m_chosen = true;
    emit stateChanged();
    rememberShown();
    co_await m_keychain.write(QString::fromLatin1(keychainKey), themeModeName(mode));
}

void ThemeNotifier::choose(const QString &modeName)
{
    [](QPointer<ThemeNotifier> self, ThemeMode mode) -> QCoro::Task<void> {
        try {
            co_await self->setTheme(mode);
        } catch (...) {
            logLine(QStringLiteral("Settings"), QStringLiteral("theme_mode not saved: ") + currentExceptionText());
        }
    }(this, themeModeFromName(modeName));
}

} // namespace corvella
