#pragma once

#include <QString>

#include <optional>

namespace corvella {

// The address of a folder's glyph for its stored icon key. The glyphs are the sidebar's, so a folder looks
// the same wherever a note names it.
QString folderGlyphAddress(const std::optional<QString> &iconKey);

} // namespace corvella
