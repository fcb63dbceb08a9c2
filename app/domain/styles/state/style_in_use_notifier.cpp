/*
 * Derives the selected style from this run's choice, the profile and the library. A change in one
 * of them runs recompute(), which reads all three again, so the result does not depend on which
 * signal came first.
 */
#include "domain/styles/state/style_in_use_notifier.h"

#include "domain/profile/state/profile_notifier.h"
#include "domain/styles/state/style_override_notifier.h"
#include "domain/styles/state/user_style_library_notifier.h"

namespace corvella {

StyleInUseNotifier::StyleInUseNotifier(ProviderScope &scope, QObject *parent)
    : SelectedStyleNotifier(parent)
    , m_scope(&scope)
{
    connect(&scope.read(styleOverrideProvider), &StyleOverrideNotifier::changed, this, &StyleInUseNotifier::recompute);
    connect(&scope.read(profileProvider), &ProfileNotifier::stateChanged, this, &StyleInUseNotifier::recompute);
    connect(&scope.read(userStyleLibraryProvider), &UserStyleLibraryNotifier::stateChanged, this,
            &StyleInUseNotifier::recompute);
    // The connections report later changes only, so the first answer is worked out here.
    recompute();
}

std::optional<QString> StyleInUseNotifier::resolve(const std::optional<QString> &chosen,
                                                   const std::optional<QString> &profileDefault,
                                                   const QList<StyleTemplate> &library)
{
    // With choice X, default Y and a library starting with Z the answer is X; clearing the choice
    // gives Y.
    if (chosen)
        return chosen;
    if (profileDefault)
        return profileDefault;
    if (!library.isEmpty())
        return library.first().id;
    return std::nullopt;
}

void StyleInUseNotifier::recompute()
{
    if (!m_scope)
        return;
    set(resolve(m_scope->read(styleOverrideProvider).styleId(), m_scope->read(profileProvider).defaultStyleId(),
                m_scope->read(userStyleLibraryProvider).templates()));
}

} // namespace corvella
