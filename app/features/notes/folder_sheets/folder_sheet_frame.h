#pragma once

namespace corvella {

// The tallest a folder sheet may be: its share of the window, kept inside the room left above the keyboard
// (bottom inset) and below the top inset, with 8 points to spare. When that room is not a positive number
// (a window not laid out yet, insets larger than the window) the whole window counts as room.
double folderSheetMaxHeight(double windowHeight, double bottomInset, double topInset, double heightFraction);

} // namespace corvella
