// The metatype of a voice memo's save step, which the save tests pass through their _data() tables and signal spies.
// Declared once here, since the tests of one area are compiled in batches.
#pragma once

#include "domain/audio/save/voice_memo_save_state.h"

#include <QMetaType>

Q_DECLARE_METATYPE(corvella::VoiceMemoSaveStep)
