/*
 * Drives the style picker: the library list with its level filter, the catalogue of templates not
 * yet added, and what happens on a pick or an add. State is read from the providers at each call
 * and shaped by the style_picker functions; only the filters, the current style and a few flags
 * are kept here. Changes reach QML through two signals, libraryChanged and catalogueChanged, and
 * an event that affects both lists must emit both. Writes run as detached coroutines that log
 * their failures.
 */
#include "features/styles/style_picker_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/current_app_locale.h"
#include "domain/profile/state/profile_notifier.h"
#include "domain/settings/providers/selected_style.h"
#include "domain/styles/state/style_catalogue_providers.h"
#include "domain/styles/state/style_override_notifier.h"
#include "domain/styles/state/unified_style_library.h"
#include "domain/styles/state/user_style_library_notifier.h"
#include "features/styles/style_entry_map.h"
#include "features/styles/style_look.h"
#include "features/styles/style_picker_rules.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

QCoro::Task<> writeDefaultStyleQuietly(QPointer<ProviderScope> scope, QString styleId)
{
    if (!scope)
        co_return;
    try {
        // Only the style is passed to the update; the first argument stays unset. The call sits
        // inside the try, so a failure while starting it is logged like one during the wait.
        QCoro::Task<> writing = scope->read(profileProvider).updateProfile(std::nullopt, styleId);
        co_await std::move(writing);
    } catch (...) {
        logLine(QStringLiteral("StylePicker"), QStringLiteral("[StylePicker] default not saved: ") + currentExceptionText());
    }
}

StylePickerState::StylePickerState(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        emit libraryChanged();
        emit catalogueChanged();
    });
}

StylePickerState::~StylePickerState() = default;

void StylePickerState::componentComplete()
{
    if (QQmlEngine *engine = qmlEngine(this))
        setScope(ProviderScope::ofEngine(engine));
}

void StylePickerState::setScope(ProviderScope *scope)
{
    // Only the first scope that is not null is taken, which keeps each provider connected once.
    if (m_started || !scope)
        return;
    m_started = true;
    m_scope = scope;
    const auto both = [this] { emit libraryChanged(); emit catalogueChanged(); };
    // Emits both signals because the catalogue leaves out what the library holds: a template just
    // added enters one list and leaves the other.
    connect(&scope->read(unifiedStyleLibraryProvider), &UnifiedStyleLibrary::changed, this, both);
    // The selection can only move the mark in the library; catalogue rows are never marked.
    connect(&scope->read(selectedStyleProvider), &SelectedStyleNotifier::changed, this, &StylePickerState::libraryChanged);
    connect(&scope->read(styleTemplatesProvider), &StyleValueSignals::stateChanged, this, both);
    connect(&scope->read(styleCategoriesProvider), &StyleValueSignals::stateChanged, this, &StylePickerState::catalogueChanged);
    both();
}

void StylePickerState::setCurrentStyleId(const QString &id)
{
    // An empty id clears the override, and markedStyleId() falls back to the selected style.
    m_currentStyleId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    emit libraryChanged();
}

std::optional<QString> StylePickerState::markedStyleId() const
{
    // A style set by the caller wins over the selected one. With neither, the result is empty and
    // no row is marked.
    if (m_currentStyleId)
        return m_currentStyleId;
    return m_scope ? m_scope->read(selectedStyleProvider).styleId() : std::nullopt;
}

QString StylePickerState::libraryStatus() const
{
    if (!m_scope)
        return QStringLiteral("loading");
    const UnifiedStyleLibrary::State &state = m_scope->read(unifiedStyleLibraryProvider).state();
    if (state.hasError())
        return QStringLiteral("error");
    // Having no value counts as loading, even if no load is running.
    return state.hasValue() ? QStringLiteral("loaded") : QStringLiteral("loading");
}

QVariantList StylePickerState::libraryRows() const
{
    QVariantList rows;
    if (!m_scope)
        return rows;
    const std::optional<QString> marked = markedStyleId();
    // An empty level filter keeps every level; the sorting by sort order happens in
    // librarySection().
    const auto section = style_picker::librarySection(m_scope->read(unifiedStyleLibraryProvider).items(), m_levelFilter);
    for (const StyleItem &item : section.rows)
        rows.append(styleEntryMap(item, marked == item.id));
    return rows;
}

bool StylePickerState::libraryEmpty() const
{
    // Also true before a scope is set, when libraryStatus() still says "loading", so the two
    // should be read together.
    return !m_scope || m_scope->read(unifiedStyleLibraryProvider).items().isEmpty();
}

QString StylePickerState::catalogueStatus() const
{
    if (!m_scope)
        return QStringLiteral("loading");
    const auto &state = m_scope->read(styleTemplatesProvider).state();
    if (state.hasError())
        return QStringLiteral("error");
    // Goes by isLoading(), where libraryStatus() goes by hasValue(), so holding a value does not
    // by itself make the catalogue "loaded".
    return state.isLoading() ? QStringLiteral("loading") : QStringLiteral("loaded");
}

QString StylePickerState::catalogueError() const
{
    if (!m_scope || !m_scope->read(styleTemplatesProvider).state().error)
        return QString();
    return friendlyErrorMessage(m_scope->read(styleTemplatesProvider).state().error);
}

bool StylePickerState::allInLibrary() const
{
    if (!m_scope)
        return false;
    // Only the id set is used, and it covers the whole library whatever level is chosen. The
    // category filter passed next does not affect the flag either. An empty list of templates
    // gives true, so the answer means something only together with catalogueStatus().
    const auto library = style_picker::librarySection(m_scope->read(unifiedStyleLibraryProvider).items(), QString());
    return style_picker::catalogueSection(m_scope->read(styleTemplatesProvider).valueOrEmpty(), library.libraryIds,
                                          m_categoryFilter)
        .allInLibrary;
}

QVariantList StylePickerState::categoryChips() const
{
    QVariantList chips;
    const QList<StyleCategory> categories = m_scope ? m_scope->read(styleCategoriesProvider).valueOrEmpty() : QList<StyleCategory>{};
    // Without categories there is no chip at all, not even "All", as there would be nothing to
    // choose between.
    if (categories.isEmpty())
        return chips;
    // The empty id is what setCategory() takes for no filter, so this chip can be handled like the
    // others.
    chips.append(QVariantMap{{"id", QString()}, {"label", QStringLiteral("All")}, {"selected", m_categoryFilter.isEmpty()}});
    for (const StyleCategory &category : categories)
        chips.append(QVariantMap{{"id", category.id}, {"label", category.name}, {"selected", m_categoryFilter == category.id}});
    return chips;
}

QVariantList StylePickerState::catalogueRows() const
{
    QVariantList rows;
    if (!m_scope)
        return rows;
    const auto library = style_picker::librarySection(m_scope->read(unifiedStyleLibraryProvider).items(), QString());
    const auto section = style_picker::catalogueSection(m_scope->read(styleTemplatesProvider).valueOrEmpty(),
                                                        library.libraryIds, m_categoryFilter);
    // Templates are turned into style items so that both lists give rows with the same keys.
    for (const StyleTemplate &style : section.rows)
        rows.append(styleEntryMap(StyleItem::fromTemplate(style), false));
    return rows;
}

void StylePickerState::tapLevel(const QString &level)
{
    // Tapping the active level again clears it, unlike setCategory(), which takes the id as given.
    m_levelFilter = style_picker::toggledLevel(m_levelFilter, level);
    emit libraryChanged();
}

void StylePickerState::setCategory(const QString &categoryId)
{
    m_categoryFilter = categoryId;
    emit catalogueChanged();
}

void StylePickerState::toggleCatalogue()
{
    // Only the flag flips; catalogueRows() and allInLibrary() do not look at it and answer the
    // same either way.
    m_catalogueShown = !m_catalogueShown;
    emit catalogueChanged();
}

void StylePickerState::retryLibrary()
{
    if (m_scope)
        m_scope->read(userStyleLibraryProvider).reload();
}

QString StylePickerState::pick(const QString &styleId)
{
    // An empty id is still returned to the caller, but it never becomes the default.
    if (m_saveAsDefault && m_scope && !styleId.isEmpty()) {
        // The selection changes at once and the profile is written afterwards. If that write
        // fails, it is only logged, and nothing here takes the selection back.
        setSelectedStyle(*m_scope, styleId);
        // Runs on after the sheet has closed.
        QCoro::connect(writeDefaultStyleQuietly(m_scope, styleId), m_scope.data(), [] {});
    }
    return styleId;
}

void StylePickerState::addToLibrary(const QString &templateId)
{
    // The scope is checked here because addAndForget() uses it without a test of its own.
    if (m_scope)
        QCoro::connect(addAndForget(templateId), this, [] {});
}

QCoro::Task<> StylePickerState::addAndForget(QString templateId)
{
    try {
        // Members may be used only up to the wait: the picker can be destroyed while the add is
        // running, so the code after it touches none. Success needs no step here, as the library's
        // changed signal refreshes both lists.
        QCoro::Task<> adding = m_scope->read(userStyleLibraryProvider).addStyle(templateId);
        co_await std::move(adding);
    } catch (...) {
        logLine(QStringLiteral("StylePicker"), QStringLiteral("catalogue add failed: ") + currentExceptionText());
    }
}

} // namespace corvella
