/*
 * Supplies the welcome picture's fixed colours, each built anew from a constant and independent of
 * any state or theme.
 */
#include "features/auth/qml/welcome_proof_look.h"

namespace corvella {

// The constants are in 0xAARRGGBB order. fromRgba keeps the alpha byte, here FF for opaque, while
// fromRgb would ignore it.
QColor WelcomeProofLook::paper() { return QColor::fromRgba(0xFFFFF8E7); }
QColor WelcomeProofLook::paperEdge() { return QColor::fromRgba(0xFFE6D5AE); }
QColor WelcomeProofLook::paperLines() { return QColor::fromRgba(0xFFCFC6B4); }
QColor WelcomeProofLook::videoFrame() { return QColor::fromRgba(0xFF1E2329); }
QColor WelcomeProofLook::videoRed() { return QColor::fromRgba(0xFFFF0033); }
QColor WelcomeProofLook::documentEdge() { return QColor::fromRgba(0xFFD5DDE4); }
QColor WelcomeProofLook::documentHeader() { return QColor::fromRgba(0xFF3B82F6); }
QColor WelcomeProofLook::documentLines() { return QColor::fromRgba(0xFFD7DEE4); }
QColor WelcomeProofLook::noteCheck() { return QColor::fromRgba(0xFF22A45D); }

} // namespace corvella
