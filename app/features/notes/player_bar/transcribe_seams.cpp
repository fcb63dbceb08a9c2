#include "features/notes/player_bar/transcribe_seams.h"

#include "providers/provider_scope.h"

namespace corvella {

StyleNames::~StyleNames() = default;

std::optional<QString> StyleNames::nameOf(const QString &) const
{
    return std::nullopt;
}

const Provider<StyleNames> styleNamesProvider{"styleNamesProvider", [](ProviderScope &) {
    return std::make_unique<StyleNames>();
}};

const Provider<TranscriptionNotifyHintSlot> transcriptionNotifyHintProvider{"transcriptionNotifyHintProvider", [](ProviderScope &) {
    return std::make_unique<TranscriptionNotifyHintSlot>();
}};

} // namespace corvella
