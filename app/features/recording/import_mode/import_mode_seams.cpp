#include "features/recording/import_mode/import_mode_seams.h"

#include "providers/provider_scope.h"

namespace corvella {

RecorderImportSource::~RecorderImportSource() = default;
RefinementPicker::~RefinementPicker() = default;

QCoro::Task<std::optional<RefinementChoices>> RefinementPicker::pickForTranscription(QString presetLanguage,
                                                                                   std::optional<QString> presetStyleId)
{
    co_return RefinementChoices{std::move(presetStyleId), std::move(presetLanguage)};
}

void SelectedStyleNotifier::set(std::optional<QString> styleId)
{
    if (m_styleId == styleId)
        return;
    m_styleId = std::move(styleId);
    emit changed();
}

void ProfileNotifier::setDefaultStyleId(std::optional<QString> styleId)
{
    if (m_defaultStyleId == styleId)
        return;
    m_defaultStyleId = std::move(styleId);
    emit changed();
}

const Provider<RecorderImportSource> recorderImportSourceProvider{"recorderImportSourceProvider",
    [](ProviderScope &) { return std::make_unique<IdleRecorderImportSource>(); }};

const Provider<RefinementPicker> refinementPickerProvider{"refinementPickerProvider",
    [](ProviderScope &) { return std::make_unique<RefinementPicker>(); }};

const Provider<SelectedStyleNotifier> selectedStyleProvider{"selectedStyleProvider",
    [](ProviderScope &) { return std::make_unique<SelectedStyleNotifier>(); }};

const Provider<ProfileNotifier> profileProvider{"profileProvider",
    [](ProviderScope &) { return std::make_unique<ProfileNotifier>(); }};

} // namespace corvella
