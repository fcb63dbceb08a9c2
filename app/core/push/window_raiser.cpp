#include "core/push/window_raiser.h"

#include "providers/provider_scope.h"

namespace corvella {

namespace {

class NoWindowRaiser final : public WindowRaiser
{
public:
    void showWindow() override {}
};

} // namespace

const Provider<WindowRaiser> windowRaiserProvider{"windowRaiserProvider",
    [](ProviderScope &) -> std::unique_ptr<WindowRaiser> { return std::make_unique<NoWindowRaiser>(); }};

} // namespace corvella
