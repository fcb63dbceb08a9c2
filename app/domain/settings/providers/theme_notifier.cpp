#include "domain/settings/providers/theme_notifier.h"

#include "core/providers/platform_providers.h"
#include "domain/settings/providers/read_setting.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QMetaEnum>
#include <QPointer>

namespace corvella {

const Provider<ThemeNotifier> themeProvider{"themeProvider", [](ProviderScope &scope) {
    return std::make_unique<ThemeNotifier>(scope.read(keychainStoreProvider));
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

ThemeNotifier::ThemeNotifier(KeychainStore &keychain, QObject *parent)
    : QObject(parent)
    , m_keychain(keychain)
{
    loadTheme();
}

QCoro::Task<void> ThemeNotifier::loadTheme()
{
    QPointer<ThemeNotifier> self(this);
    try {
        const std::optional<QString> stored = co_await readSetting(m_keychain, QString::fromLatin1(keychainKey));
        if (self && stored) {
            m_mode = themeModeFromName(*stored);
            emit stateChanged();
        }
    } catch (...) {
        logLine(QStringLiteral("Settings"), QStringLiteral("theme_mode load failed: ") + currentExceptionText());
    }
}

QCoro::Task<void> ThemeNotifier::setTheme(ThemeMode mode)
{
    m_mode = mode;
    emit stateChanged();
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
