// The metatypes of the recorder panel's mode and import step, which the recording tests pass through their _data()
// tables. Declared once here, since the tests of one area are compiled in batches.
#pragma once

#include "features/recording/panel/panel_mode.h"

#include <QMetaType>

Q_DECLARE_METATYPE(corvella::PanelMode)
Q_DECLARE_METATYPE(corvella::PanelImportStep)
