#pragma once

#include "features/notes/minutes/minutes_sheet_state.h"

#include <QQmlEngine>

namespace corvella {

// The minutes sheet's state, made by the sheet that shows it; it goes with the sheet, saving its last edit.
struct MinutesSheetStateForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::MinutesSheetState)
    QML_NAMED_ELEMENT(MinutesSheetState)
};

} // namespace corvella
