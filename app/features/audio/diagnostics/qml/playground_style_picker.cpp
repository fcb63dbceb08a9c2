/*
 * The base picker offers nothing: it reports itself unavailable, and a pick completes at once
 * without a choice, so a subclass has to override both methods to provide real picking.
 */
#include "features/audio/diagnostics/qml/playground_style_picker.h"

#include "providers/provider_scope.h"

namespace corvella {

PlaygroundStylePicker::~PlaygroundStylePicker() = default;

bool PlaygroundStylePicker::available() const
{
    return false;
}

QCoro::Task<std::optional<PickedStyle>> PlaygroundStylePicker::pick(QPointer<QQuickItem>, std::optional<QString>)
{
    co_return std::nullopt;
}

const Provider<PlaygroundStylePicker> playgroundStylePickerProvider{"playgroundStylePickerProvider", [](ProviderScope &) {
    return std::make_unique<PlaygroundStylePicker>();
}};

} // namespace corvella
