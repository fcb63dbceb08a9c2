/*
 * Shows the style catalogue, optionally narrowed to one category, with a toggle on each row that
 * adds the template to the user's library or removes it. Rows are built from the providers on each
 * read; provider changes go through changed(), which settles the busy marks before it announces
 * the list. A tap runs from tapToggle() into the toggle() coroutine and marks the row busy. The
 * mark ends when toggle() returns false, or when settleBusy() finds that the library has moved on
 * or the row is no longer shown.
 */
#include "features/styles/style_catalog_tab_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/widgets/app_toast.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/settings/providers/selected_style.h"
#include "domain/styles/state/style_catalogue_providers.h"
#include "domain/styles/state/user_style_library_notifier.h"
#include "features/styles/style_library_actions.h"
#include "features/styles/styles_screen_cards.h"
#include "providers/provider_scope.h"

#include <QCoroCore>

namespace corvella {

using styles_screen::StyleToggleState;

StyleCatalogTabState::StyleCatalogTabState(QObject *parent)
    : QObject(parent)
{
    // A new locale changes only texts, so the busy marks need no settling here.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &StyleCatalogTabState::listChanged);
}

StyleCatalogTabState::~StyleCatalogTabState() = default;

void StyleCatalogTabState::componentComplete()
{
    // Without an engine phase() stays "loading" until setScope() is called directly.
    if (QQmlEngine *engine = qmlEngine(this))
        setScope(ProviderScope::ofEngine(engine));
}

void StyleCatalogTabState::setScope(ProviderScope *scope)
{
    // A second start would double the connections below, so only the first scope that is not null
    // is taken.
    if (m_started || !scope)
        return;
    m_started = true;
    m_scope = scope;
    connect(&scope->read(styleTemplatesProvider), &StyleValueSignals::stateChanged, this, &StyleCatalogTabState::changed);
    connect(&scope->read(styleCategoriesProvider), &StyleValueSignals::stateChanged, this, &StyleCatalogTabState::changed);
    connect(&scope->read(userStyleLibraryProvider), &UserStyleLibraryNotifier::stateChanged, this, &StyleCatalogTabState::changed);
    // The selected style matters because a row's toggle state also depends on whether its template
    // is the one in use.
    connect(&scope->read(selectedStyleProvider), &SelectedStyleNotifier::changed, this, &StyleCatalogTabState::changed);
    emit listChanged();
}

void StyleCatalogTabState::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit listChanged();
}

void StyleCatalogTabState::changed()
{
    // Has to come before the signal, or the view would read rows with busy marks that are already
    // out of date.
    settleBusy();
    emit listChanged();
}

// Needs a scope. The callers either check it or loop over shownTemplates(), which is empty without
// one.
StyleCatalogTabState::Inputs StyleCatalogTabState::inputsOf(const QString &templateId) const
{
    const UserStyleLibraryNotifier &library = m_scope->read(userStyleLibraryProvider);
    const bool inUse = m_scope->read(selectedStyleProvider).styleId() == templateId;
    return Inputs{styles_screen::toggleState(library.state().hasValue(), library.holds(templateId), inUse),
                  library.state().isLoading()};
}

QList<StyleTemplate> StyleCatalogTabState::shownTemplates() const
{
    if (!m_scope)
        return {};
    return styles_screen::templatesInCategory(m_scope->read(styleTemplatesProvider).valueOrEmpty(), m_categoryFilter);
}

void StyleCatalogTabState::settleBusy()
{
    if (m_busy.isEmpty() || !m_scope)
        return;
    // A mark whose row was filtered out or left the catalogue is dropped, even if its request is
    // still running.
    QSet<QString> shown;
    for (const StyleTemplate &style : shownTemplates())
        shown.insert(style.id);
    for (auto it = m_busy.begin(); it != m_busy.end();) {
        // Compares the inputs stored for the mark with the present ones. A mark that stays takes
        // over the present inputs, so the next change is measured from here and not from the tap.
        const Inputs now = inputsOf(it.key());
        if (!shown.contains(it.key())
            || !styles_screen::keepsBusy(it->state, now.state, it->libraryLoading, now.libraryLoading)) {
            // erase() already returns the next entry; advancing as well would skip one.
            it = m_busy.erase(it);
        } else {
            *it = now;
            ++it;
        }
    }
}

QString StyleCatalogTabState::phase() const
{
    if (!m_scope)
        return QStringLiteral("loading");
    const auto &state = m_scope->read(styleTemplatesProvider).state();
    // The order of the checks matters. An error wins even if an earlier value is still held, while
    // a reload that has a value keeps showing the list. "empty" can also mean that only the chosen
    // category has no templates.
    if (state.hasError())
        return QStringLiteral("failed");
    if (state.isLoading() && !state.hasValue())
        return QStringLiteral("loading");
    return shownTemplates().isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

bool StyleCatalogTabState::errorTransient() const
{
    return m_scope && isTransientError(m_scope->read(styleTemplatesProvider).state().error);
}

QString StyleCatalogTabState::errorText() const
{
    if (!m_scope || !m_scope->read(styleTemplatesProvider).state().error)
        return QString();
    return friendlyErrorMessage(m_scope->read(styleTemplatesProvider).state().error);
}

QVariantList StyleCatalogTabState::categoryChips() const
{
    QVariantList chips;
    // The empty key stands for no filter, and setCategory() turns it back into nullopt.
    chips.append(QVariantMap{{"key", QString()}, {"label", l10nText("All", "အားလုံး")}, {"selected", !m_categoryFilter}});
    // While the categories load, or when they failed, only "All" is offered.
    const QList<StyleCategory> categories = m_scope ? m_scope->read(styleCategoriesProvider).valueOrEmpty() : QList<StyleCategory>{};
    for (const StyleCategory &category : categories)
        chips.append(QVariantMap{{"key", category.id}, {"label", category.name}, {"selected", m_categoryFilter == category.id}});
    return chips;
}

QVariantList StyleCatalogTabState::rows() const
{
    QVariantList rows;
    for (const StyleTemplate &style : shownTemplates()) {
        const Inputs inputs = inputsOf(style.id);
        // The busy mark is keyed by template id, so it survives the rows being rebuilt.
        const bool busy = m_busy.contains(style.id);
        QVariantMap row = styles_screen::styleCardMap(StyleItem::fromTemplate(style), false);
        row.insert(QStringLiteral("toggle"), styles_screen::toggleStateName(inputs.state));
        row.insert(QStringLiteral("busy"), busy);
        // A locked row is dimmed but remains tappable, because the tap explains why it cannot be
        // removed. An unavailable row is dimmed and does not react.
        row.insert(QStringLiteral("dimmed"), inputs.state == StyleToggleState::lockedDefault
                                                 || inputs.state == StyleToggleState::unavailable);
        row.insert(QStringLiteral("tappable"), !busy && inputs.state != StyleToggleState::unavailable);
        // The last text serves the remaining states, including unavailable.
        row.insert(QStringLiteral("spokenLabel"),
                   inputs.state == StyleToggleState::remove ? l10nText("Remove from library", "စာကြည့်တိုက်မှ ဖယ်ရှားမယ်")
                   : inputs.state == StyleToggleState::lockedDefault
                       ? l10nText("Set another style as default first", "အရင်ဆုံး တခြားပုံစံကို မူလအဖြစ် သတ်မှတ်ပါ")
                       : l10nText("Add to library", "စာကြည့်တိုက်ထဲ ထည့်မယ်"));
        rows.append(row);
    }
    return rows;
}

void StyleCatalogTabState::setCategory(const QString &categoryId)
{
    const std::optional<QString> filter = categoryId.isEmpty() ? std::nullopt : std::optional<QString>(categoryId);
    // Choosing the same category again must not trigger a rebuild of the list.
    if (m_categoryFilter == filter)
        return;
    m_categoryFilter = filter;
    // Goes through changed() and not just the signal, since the filter decides which busy marks
    // still have a row.
    changed();
}

void StyleCatalogTabState::retry()
{
    if (m_scope)
        m_scope->read(styleTemplatesProvider).reload();
}

void StyleCatalogTabState::showLocked()
{
    // The message needs a view to find its messenger; without one the tap has no effect.
    SnackBarMessenger *messenger = m_view ? SnackBarMessenger::find(m_view) : nullptr;
    if (!messenger)
        return;
    messenger->showInstead(toastEntry(SnackBarEntry::Kind::action,
                                      l10nText("Set another style as default first",
                                               "အရင်ဆုံး တခြားပုံစံကို မူလအဖြစ် သတ်မှတ်ပါ")));
}

void StyleCatalogTabState::tapToggle(const QString &templateId)
{
    // Repeats the row's tappable rule, so a second tap that arrives before the view has updated
    // does not start a second request.
    if (!m_scope || m_busy.contains(templateId))
        return;
    const Inputs inputs = inputsOf(templateId);
    if (inputs.state == StyleToggleState::unavailable)
        return;
    if (inputs.state == StyleToggleState::lockedDefault) {
        showLocked();
        return;
    }
    // Only the removal uses the name. It stays empty if the template is not among the shown ones.
    QString name;
    for (const StyleTemplate &style : shownTemplates()) {
        if (style.id == templateId)
            name = style.name;
    }
    // Marked before toggle() is called, because the coroutine runs at once up to its first
    // suspension. The stored inputs must be those from before the library changes, or settleBusy()
    // could not notice the change.
    m_busy.insert(templateId, inputs);
    emit listChanged();
    QPointer<StyleCatalogTabState> self = this;
    QCoro::connect(toggle(templateId, inputs.state, name), this, [self, templateId](bool done) {
        // Only a false result lifts the mark here. After a true one the row stays busy until the
        // library's own change arrives through changed(). The count check avoids a signal when the
        // mark is already gone.
        if (!done && self && self->m_busy.remove(templateId) > 0)
            emit self->listChanged();
    });
}

// Arguments are taken by value, since they must last across the suspensions.
QCoro::Task<bool> StyleCatalogTabState::toggle(QString templateId, StyleToggleState state, QString name)
{
    // This object, the scope and the view can each be destroyed while a request is pending, so
    // they are held by pointers that turn null.
    QPointer<StyleCatalogTabState> self = this;
    QPointer<ProviderScope> scope = m_scope;
    QPointer<QQuickItem> view = m_view;
    // Ending with false makes the callback in tapToggle() lift the busy mark again.
    if (!scope || !AppToast::requireOnline(view))
        co_return false;
    // The removal's own result decides about the busy mark in the same way.
    if (state == StyleToggleState::remove) {
        QCoro::Task<bool> removing = removeTemplateWithUndo(scope, view, templateId, name);
        co_return co_await std::move(removing);
    }
    // Guarded separately, because the notifier is used again after the wait.
    QPointer<UserStyleLibraryNotifier> library = &scope->read(userStyleLibraryProvider);
    QCoro::Task<TemplateAddOutcome> adding = addTemplateToLibrary(library, templateId);
    const TemplateAddOutcome outcome = co_await std::move(adding);
    // A failed add comes back in the outcome, so it is inspected here as a value.
    const std::exception_ptr failure = outcome.failure;
    if (!failure)
        co_return true;
    if (styles_screen::isDuplicateRow(failure)) {
        // Added meanwhile elsewhere: loading the library again shows it as added.
        if (library)
            library->reload();
        // Counts as success, so no error is shown and the mark is left for the reload to settle.
        co_return true;
    }
    // With the tab or its view gone there is nowhere to show the error.
    if (self && view)
        AppToast::error(view, friendlyErrorMessage(failure));
    co_return false;
}

} // namespace corvella
