#pragma once

// Timestamp moved down to the core models, as core and several features read it; this path stays for the
// files of the notes list that still name it.
#include "core/models/timestamp.h"
