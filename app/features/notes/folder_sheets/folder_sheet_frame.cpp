/*
 * Computes a sheet's greatest height; the result is a finite number, zero or more.
 */
#include "features/notes/folder_sheets/folder_sheet_frame.h"

#include <algorithm>
#include <cmath>

namespace corvella {

double folderSheetMaxHeight(double windowHeight, double bottomInset, double topInset, double heightFraction)
{
    double room = windowHeight - bottomInset - topInset - 8;
    if (!std::isfinite(room) || room <= 0)
        room = windowHeight;
    if (!std::isfinite(room) || room <= 0)
        return 0;
    // Window 800, insets 300 and 40, share 0.9: wanted is 720, room is 452, so 452 is returned.
    const double wanted = heightFraction * windowHeight;
    if (!std::isfinite(wanted))
        return room;
    return std::clamp(wanted, 0.0, room);
}

} // namespace corvella
