/*
 * Supplies what import mode falls back on: an idle import source, which stands until a scope
 * overrides it, and a profile holder that announces a default style only when it differs.
 */
#include "features/recording/import_mode/import_mode_seams.h"

#include "providers/provider_scope.h"

namespace corvella {

RecorderImportSource::~RecorderImportSource() = default;

void ProfileNotifier::setDefaultStyleId(std::optional<QString> styleId)
{
    // Two empty values compare equal, so clearing twice emits once.
    if (m_defaultStyleId == styleId)
        return;
    m_defaultStyleId = std::move(styleId);
    emit changed();
}

const Provider<RecorderImportSource> recorderImportSourceProvider{"recorderImportSourceProvider",
    [](ProviderScope &) { return std::make_unique<IdleRecorderImportSource>(); }};

const Provider<ProfileNotifier> profileProvider{"profileProvider",
    [](ProviderScope &) { return std::make_unique<ProfileNotifier>(); }};

} // namespace corvella
