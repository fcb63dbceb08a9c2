/*
 * Shows the user's whole library under a level filter, with each card's star state. The styles
 * come from the unified library, while the style in use and the running default save come from the
 * screen object, which QML may set before or after the scope is found. Either can be absent:
 * without a scope there are no rows, without a screen no card is marked or busy. Every source
 * feeds listChanged, and the getters compute their answers anew at each read.
 */
#include "features/styles/style_library_tab_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/current_app_locale.h"
#include "domain/styles/state/unified_style_library.h"
#include "domain/styles/state/user_custom_styles_notifier.h"
#include "domain/styles/state/user_style_library_notifier.h"
#include "features/styles/styles_screen_cards.h"
#include "features/styles/styles_screen_rules.h"
#include "features/styles/styles_screen_state.h"
#include "providers/provider_scope.h"

namespace corvella {

StyleLibraryTabState::StyleLibraryTabState(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &StyleLibraryTabState::listChanged);
}

StyleLibraryTabState::~StyleLibraryTabState() = default;

void StyleLibraryTabState::componentComplete()
{
    if (QQmlEngine *engine = qmlEngine(this))
        setScope(ProviderScope::ofEngine(engine));
}

void StyleLibraryTabState::setScope(ProviderScope *scope)
{
    // Runs once, for the first scope that is not null; otherwise the library's signal would be
    // connected twice.
    if (m_started || !scope)
        return;
    m_started = true;
    m_scope = scope;
    connect(&scope->read(unifiedStyleLibraryProvider), &UnifiedStyleLibrary::changed, this, &StyleLibraryTabState::listChanged);
    emit listChanged();
}

void StyleLibraryTabState::setScreen(StylesScreenState *screen)
{
    if (m_screen == screen)
        return;
    // Drops every connection from the old screen to this tab, so that its saves no longer refresh
    // the list. A screen already destroyed reads as null here, and Qt has removed its connections
    // itself.
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (screen) {
        connect(screen, &StylesScreenState::savingChanged, this, &StyleLibraryTabState::listChanged);
        connect(screen, &StylesScreenState::styleInUseChanged, this, &StyleLibraryTabState::listChanged);
    }
    // Also needed when the screen becomes null: the marks and busy flags read from it must be
    // cleared.
    emit listChanged();
}

QString StyleLibraryTabState::phase() const
{
    if (!m_scope)
        return QStringLiteral("loading");
    const UnifiedStyleLibrary::State &state = m_scope->read(unifiedStyleLibraryProvider).state();
    if (state.hasError())
        return QStringLiteral("failed");
    if (!state.hasValue())
        return QStringLiteral("loading");
    // The unfiltered library is tested first, so "noMatch" means there are styles but the filter
    // hides them. With three styles and none at the chosen level the phase is "noMatch"; with no
    // styles it is "empty", whatever the filter.
    if (state.value->isEmpty())
        return QStringLiteral("empty");
    return styles_screen::applyLevelFilterItems(*state.value, m_levelFilter).isEmpty() ? QStringLiteral("noMatch")
                                                                                       : QStringLiteral("list");
}

bool StyleLibraryTabState::errorTransient() const
{
    return m_scope && isTransientError(m_scope->read(unifiedStyleLibraryProvider).state().error);
}

QString StyleLibraryTabState::errorText() const
{
    if (!m_scope || !m_scope->read(unifiedStyleLibraryProvider).state().error)
        return QString();
    return friendlyErrorMessage(m_scope->read(unifiedStyleLibraryProvider).state().error);
}

QVariantList StyleLibraryTabState::levelChips() const
{
    return styles_screen::levelChips(m_levelFilter);
}

QVariantList StyleLibraryTabState::rows() const
{
    QVariantList rows;
    if (!m_scope)
        return rows;
    const UnifiedStyleLibrary::State &state = m_scope->read(unifiedStyleLibraryProvider).state();
    // Only a missing value gives an empty list here; the error is left to phase().
    if (!state.hasValue())
        return rows;
    const std::optional<QString> inUse = m_screen ? m_screen->styleInUse() : std::nullopt;
    const std::optional<QString> saving = m_screen ? m_screen->savingDefaultId() : std::nullopt;
    for (const StyleItem &item : styles_screen::applyLevelFilterItems(*state.value, m_levelFilter)) {
        const bool isDefault = inUse == item.id;
        QVariantMap row = styles_screen::styleCardMap(item, isDefault);
        // With no save running, or no screen, the optional is empty and equals no id, so no card
        // is busy.
        row.insert(QStringLiteral("busy"), saving == item.id);
        row.insert(QStringLiteral("starEnabled"), styles_screen::starEnabled(isDefault, saving));
        rows.append(row);
    }
    return rows;
}

void StyleLibraryTabState::setLevelFilter(const QString &key)
{
    // "All" has a single form, the empty optional, so choosing it twice compares equal below and
    // emits nothing.
    const std::optional<QString> filter = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
    if (m_levelFilter == filter)
        return;
    m_levelFilter = filter;
    emit listChanged();
}

void StyleLibraryTabState::retry()
{
    if (!m_scope)
        return;
    // Both sources are reloaded, not the unified library that the getters read. This tab listens
    // only to the unified library, so the results reach it through that object's changed signal.
    m_scope->read(userStyleLibraryProvider).reload();
    m_scope->read(userCustomStylesProvider).reload();
}

} // namespace corvella
