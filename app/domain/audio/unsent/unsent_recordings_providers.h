#pragma once

#include "domain/audio/unsent/unsent_recordings.h"
#include "providers/provider.h"

namespace corvella {

// What the account screen asks before sign-out wipes this device's recordings.
extern const Provider<UnsentRecordings> unsentRecordingsProvider;

} // namespace corvella
