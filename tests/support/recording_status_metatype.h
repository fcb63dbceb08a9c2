// The metatype of a recording's status, which the capture, recording and shell tests pass through their _data()
// tables and signal spies. Declared once here, since the tests of one area are compiled in batches.
#pragma once

#include "core/recording_strip/recording_state.h"

#include <QMetaType>

Q_DECLARE_METATYPE(corvella::RecordingStatus)
