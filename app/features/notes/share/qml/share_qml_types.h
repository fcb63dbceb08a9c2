#pragma once

#include "features/notes/share/note_share_sheet_state.h"

#include <QColor>
#include <QQmlEngine>

namespace corvella {

// The share sheet's state, made by the sheet that shows it.
struct NoteShareSheetStateForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::NoteShareSheetState)
    QML_NAMED_ELEMENT(NoteShareSheetState)
};

// The share sheet's colours that differ from the theme's roles.
class ShareSheetLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The link card and the hint's accent.
    Q_INVOKABLE static QColor teal(bool dark) { return dark ? QColor(0xFF5FD4DA) : QColor(0xFF1A7278); }
    Q_INVOKABLE static QColor onTeal(bool dark) { return dark ? QColor(0xFF0B2A2C) : QColor(0xFFFFFFFF); }
    Q_INVOKABLE static QColor hintFill(bool dark) { return QColor::fromRgba(dark ? 0x1F5FD4DA : 0x141A7278); }
    // "Stop sharing" and its prompt's icon.
    Q_INVOKABLE static QColor destructive(bool dark) { return dark ? QColor(0xFFEF4444) : QColor(0xFFB42318); }
};

} // namespace corvella
