#include "domain/note_maps/note_maps.h"

namespace corvella {

namespace {

// No note has a map yet, so there is nothing to open.
class NoNoteMaps final : public NoteMaps
{
public:
    bool noteHasMap(const Note &) const override { return false; }
    QCoro::Task<std::optional<QString>> open(Note) override { co_return std::nullopt; }
};

} // namespace

const Provider<NoteMaps> noteMapsProvider{"noteMapsProvider", [](ProviderScope &) -> std::unique_ptr<NoteMaps> {
    return std::make_unique<NoNoteMaps>();
}};

} // namespace corvella
