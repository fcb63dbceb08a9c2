#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

namespace corvella {

// Hands a view (its "component" address, "properties" and "key") to the side column of the note page the
// context sits in. Views of other parts offer themselves there first and show as a sheet when this is false.
// Until the note page installs its column, no page has one.
class NoteColumnOpener
{
public:
    virtual ~NoteColumnOpener();
    virtual bool open(QPointer<QObject> context, QVariantMap view);
};

extern const Provider<NoteColumnOpener> noteColumnOpenerProvider;

} // namespace corvella
