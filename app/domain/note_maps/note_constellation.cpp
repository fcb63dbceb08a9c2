/*
 * Provides a do-nothing constellation through its provider, so that a caller can ask for the map
 * and see no effect.
 */
#include "domain/note_maps/note_constellation.h"

namespace corvella {

namespace {

class NoConstellation final : public NoteConstellation
{
public:
    void show() override {}
};

} // namespace

const Provider<NoteConstellation> noteConstellationProvider{"noteConstellationProvider",
    [](ProviderScope &) -> std::unique_ptr<NoteConstellation> { return std::make_unique<NoConstellation>(); }};

} // namespace corvella
