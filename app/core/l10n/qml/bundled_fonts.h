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

// The two halves of registerBundledFonts, for a caller that loads the fonts while it does other work.
struct BundledFonts
{
    // The families the files added.
    QStringList families;
    // The concrete family the application font resolves to, with the files loaded.
    QString applicationFamily;
};
// Reads and parses the files and resolves the application font against the font database that now holds
// them, which the first time reads the system's whole font configuration; it may run on any thread.
BundledFonts loadBundledFonts();
// Sets the fallbacks, on the GUI thread, after the fonts are loaded and before the first view loads.
void useBundledFontFallbacks(const BundledFonts &fonts);

// The family that Burmese text is shaped with.
inline constexpr const char *kBurmeseFontFamily = "Noto Sans Myanmar";

} // namespace corvella
