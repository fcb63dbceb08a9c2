#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QPointer>

namespace corvella {

// Opens the import entry over the context's window: the one switched-on import source, or the chooser of
// several. The imports screens install it at start; until then nothing opens.
class ImportEntryOpener
{
public:
    virtual ~ImportEntryOpener();
    virtual void open(QPointer<QObject> context) = 0;
};

extern const Provider<ImportEntryOpener> importEntryOpenerProvider;

} // namespace corvella
