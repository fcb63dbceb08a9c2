#pragma once

// The folder key moved down to the core models, as the notes and the folders both name it; this path stays
// for the files of the notes list that still name it.
#include "core/models/folder_key.h"
