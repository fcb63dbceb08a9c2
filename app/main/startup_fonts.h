#pragma once

#include <QStringList>

class QObject;
class QQuickItem;

namespace corvella {

// Making a font engine matches its font against every font on the system (fontconfig): about half of what
// building the sign-in screen takes, and a good part of the notes screen's. A start makes the engines of the
// fonts the screen after the splash used the last time (see StartupRecord) while the splash stands.

// The fonts of the text items under root (QFont::toString(), each once, in the order met), at most `limit`.
QStringList fontsUnder(QQuickItem *root, int limit);

// Makes the engine of each font on the calling thread (the GUI thread, whose font cache text layout uses), one
// per turn of the event loop so that the splash's frames keep coming. A text that is not a font is skipped.
// Stops when context is destroyed.
void warmFontEngines(const QStringList &fonts, QObject *context);

} // namespace corvella
