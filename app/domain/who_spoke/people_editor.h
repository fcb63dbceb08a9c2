#pragma once

#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace corvella {

// Opens the editor of who took part in a note; voicesFirst scrolls its voices into view (the who-spoke sheet
// opens it to match the voices). Does nothing until the speakers' editor is installed in its place.
class PeopleEditor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PeopleEditor() override;
    virtual void show(QPointer<QQuickItem> context, Note note, bool voicesFirst = false);
};
extern const Provider<PeopleEditor> peopleEditorProvider;

} // namespace corvella
