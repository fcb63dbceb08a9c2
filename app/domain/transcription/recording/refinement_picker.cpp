/*
 * Supplies the default picker, which hands the presets back as the choice, and the provider that
 * creates it.
 */
#include "domain/transcription/recording/refinement_picker.h"

#include "providers/provider_scope.h"

namespace corvella {

RefinementPicker::~RefinementPicker() = default;

QCoro::Task<std::optional<RefinementChoices>> RefinementPicker::pickForTranscription(QString presetLanguage,
                                                                                   std::optional<QString> presetStyleId)
{
    // This version always has an answer, so none can only come from an override.
    co_return RefinementChoices{std::move(presetStyleId), std::move(presetLanguage)};
}

const Provider<RefinementPicker> refinementPickerProvider{"refinementPickerProvider",
    [](ProviderScope &) { return std::make_unique<RefinementPicker>(); }};

} // namespace corvella
