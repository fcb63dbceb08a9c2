#pragma once

// Where a note card hands its gestures: the per-note actions sheet (long press, the more button) and the
// context menu (secondary click). The notes actions fill this hook; until then it offers nothing.

#include "domain/notes/models/note.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <QCoroTask>

namespace corvella {

// What the sheet or the menu answers: nothing for the card to do, start the owner's selection mode, or open
// the note as a tap on the card would (the menu's "Open").
enum class NoteCardAction { none, select, open };

class NoteCardActions : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteCardActions() override;

    // context is the card's view item, for placing the sheet; it may be gone by the time an answer arrives.
    virtual QCoro::Task<NoteCardAction> openActions(QPointer<QObject> context, Note note);
    // position is the pointer's place in the card's window.
    virtual QCoro::Task<NoteCardAction> showMenuAt(QPointer<QObject> context, Note note, QPointF position);
};

extern const Provider<NoteCardActions> noteCardActionsProvider;

} // namespace corvella
