#pragma once

#include "domain/notes/models/note.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace corvella {

// Opens the catalogue of everything that can be made from a note (the suggestions strip's last tile). The
// stand-in only logs; the catalogue's own views install theirs in the provider scope.
class CreateCatalogOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~CreateCatalogOpener() override;
    virtual void show(QPointer<QQuickItem> context, Note note);
};
extern const Provider<CreateCatalogOpener> createCatalogOpenerProvider;

} // namespace corvella
