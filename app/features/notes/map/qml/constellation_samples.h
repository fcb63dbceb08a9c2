#pragma once

#include "domain/note_maps/constellation_data.h"

#include <QString>

namespace corvella {

// Made-up libraries for previews and view tests: "subjects" (twelve notes on three subjects and two on their
// own), "apart" (four notes that link to nothing) and "one" (a single note).
ConstellationData constellationSample(const QString &kind);

} // namespace corvella
