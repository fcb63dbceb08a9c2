/*
 * Gives the QML root view its look and language, computed from the preference notifiers and the
 * platform palette. No getter caches its value: a change in a notifier or the palette emits the
 * one shared signal, and bindings then read every property again. A language change also goes to
 * the engine.
 */
#include "main/root_view_model.h"

#include "core/config/env.h"
#include "core/l10n/app_localizations.h"
#include "domain/settings/providers/app_locale_notifier.h"
#include "domain/settings/providers/text_scale_notifier.h"
#include "domain/settings/providers/theme_notifier.h"
#include "providers/provider_scope.h"

#include <QGuiApplication>
#include <QPalette>

namespace corvella {

// A mode name other than "dark" or "system" gives light chrome, whatever the platform looks like.
bool isDarkChrome(const QString &themeModeName, bool platformDark)
{
    if (themeModeName == QLatin1String("dark"))
        return true;
    return themeModeName == QLatin1String("system") && platformDark;
}

namespace {

bool platformLooksDark()
{
    const QPalette palette = QGuiApplication::palette();
    // Dark means the window background is darker than its text: lightness 30 under text of 240 is
    // dark, 250 under 20 is not.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace

RootViewModel::RootViewModel(ProviderScope *scope, QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    if (scope) {
        m_theme = &scope->read(themeProvider);
        m_textScale = &scope->read(textScaleProvider);
        m_locale = &scope->read(appLocaleProvider);
        connect(m_theme, &ThemeNotifier::stateChanged, this, &RootViewModel::appearanceChanged);
        connect(m_textScale, &TextScaleNotifier::stateChanged, this, &RootViewModel::appearanceChanged);
        // The engine gets the new language before the signal, so bindings that react to the signal
        // already find it switched.
        connect(m_locale, &AppLocaleNotifier::stateChanged, this, [this] {
            applyLanguage();
            emit appearanceChanged();
        });
    }
    // A platform palette change arrives as an event on the application object, not through a
    // notifier.
    if (qApp)
        qApp->installEventFilter(this);
    applyLanguage();
}

RootViewModel *RootViewModel::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return new RootViewModel(ProviderScope::ofEngine(qmlEngine), qmlEngine);
}

bool RootViewModel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        emit appearanceChanged();
    return QObject::eventFilter(watched, event);
}

QString RootViewModel::appName() const
{
    return Env::appName();
}

bool RootViewModel::darkChrome() const
{
    return isDarkChrome(m_theme ? m_theme->modeName() : QStringLiteral("system"), platformLooksDark());
}

bool RootViewModel::appearanceSettled() const
{
    // With no theme notifier there is nothing to wait for, so a window that waits on this is not
    // held back.
    return !m_theme || m_theme->settled();
}

double RootViewModel::textScale() const
{
    return m_textScale ? m_textScale->factor() : 1.0;
}

QString RootViewModel::languageCode() const
{
    // The locale notifier keeps the current-locale mirror that this reads.
    return viewLanguageCode();
}

void RootViewModel::applyLanguage()
{
    if (m_engine)
        m_engine->setUiLanguage(languageCode());
}

} // namespace corvella
