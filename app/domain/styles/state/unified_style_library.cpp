/*
 * Joins library templates and custom styles and keeps the result twice, with and without loading
 * and errors. A change of either source runs recompute(), which rebuilds both forms before it
 * emits, so listeners see them in step. find() searches the plain list and so still answers while
 * the state shows a failure.
 */
#include "domain/styles/state/unified_style_library.h"

#include "domain/styles/state/user_custom_styles_notifier.h"
#include "domain/styles/state/user_style_library_notifier.h"

namespace corvella {

UnifiedStyleLibrary::UnifiedStyleLibrary(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_library(&scope.read(userStyleLibraryProvider))
    , m_custom(&scope.read(userCustomStylesProvider))
{
    connect(m_library, &UserStyleLibraryNotifier::stateChanged, this, &UnifiedStyleLibrary::recompute);
    connect(m_custom, &UserCustomStylesNotifier::stateChanged, this, &UnifiedStyleLibrary::recompute);
    recompute();
}

// The state is declared before the items and so copies the list before it is moved from; swapping
// the two members would break this.
UnifiedStyleLibrary::UnifiedStyleLibrary(QList<StyleItem> fixed, QObject *parent)
    : QObject(parent)
    , m_state(State::data(fixed))
    , m_items(std::move(fixed))
{
}

QList<StyleItem> UnifiedStyleLibrary::join(const AsyncValue<QList<StyleTemplate>> &library,
                                           const AsyncValue<QList<UserStyle>> &custom)
{
    QList<StyleItem> items;
    for (const StyleTemplate &style : library.value.value_or(QList<StyleTemplate>{}))
        items.append(StyleItem::fromTemplate(style));
    for (const UserStyle &style : custom.value.value_or(QList<UserStyle>{}))
        items.append(StyleItem::fromCustom(style));
    return items;
}

UnifiedStyleLibrary::State UnifiedStyleLibrary::unify(const AsyncValue<QList<StyleTemplate>> &library,
                                                      const AsyncValue<QList<UserStyle>> &custom)
{
    QList<StyleItem> joined = join(library, custom);
    // A reload must not blank a filled view: with four templates held and the custom styles still
    // loading, the state is data with four items.
    if (library.isLoading() || custom.isLoading())
        return joined.isEmpty() ? State{} : State::data(std::move(joined));
    // A failure leaves the joined items out of the state; recompute() still puts them in the plain
    // list.
    if (library.hasError())
        return State{LoadStatus::error, std::nullopt, library.error};
    if (custom.hasError())
        return State{LoadStatus::error, std::nullopt, custom.error};
    return State::data(std::move(joined));
}

std::optional<StyleItem> UnifiedStyleLibrary::find(const QString &styleId) const
{
    for (const StyleItem &item : m_items) {
        if (item.id == styleId)
            return item;
    }
    return std::nullopt;
}

void UnifiedStyleLibrary::recompute()
{
    if (!m_library || !m_custom)
        return;
    m_state = unify(m_library->state(), m_custom->state());
    m_items = join(m_library->state(), m_custom->state());
    emit changed();
}

const Provider<UnifiedStyleLibrary> unifiedStyleLibraryProvider{"unifiedStyleLibraryProvider", [](ProviderScope &scope) {
    return std::make_unique<UnifiedStyleLibrary>(scope);
}};

} // namespace corvella
