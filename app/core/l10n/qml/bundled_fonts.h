#pragma once

#include <QStringList>

namespace corvella {

// Loads the fonts that ship with the app (Noto Sans Myanmar) and makes the Burmese families the glyph
// fallbacks of the application font, so that Burmese renders with the same glyphs on every machine whatever
// the system has installed, while Latin lines keep the application font's own height. The application font
// is pinned to the concrete family the platform resolves it to (a generic name such as "Sans Serif" is not
// a family Qt can match, and would let a fallback become the face that sets every line's metrics), and the
// Burmese families are registered as that family's substitutes. Call once after the QGuiApplication exists
// and before the first view loads. Returns the families it added; a font that fails to load is logged and
// skipped.
QStringList registerBundledFonts();

// The two halves of registerBundledFonts, for a caller that loads the files while it does other work. Loading
// the files reads and parses them and, the first time, the system's font configuration; it may run on any
// thread. The fallbacks are set on the GUI thread, after the files are loaded and before the first view loads.
QStringList addBundledFontFiles();
void useBundledFontFallbacks(const QStringList &families);

// The family that Burmese text is shaped with.
inline constexpr const char *kBurmeseFontFamily = "Noto Sans Myanmar";

} // namespace corvella
