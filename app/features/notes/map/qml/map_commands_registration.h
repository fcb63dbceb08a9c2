#pragma once

#include "domain/note_maps/map_commands.h"

#include <QPointer>

namespace corvella {

class ProviderScope;

// A map screen's entry in the register of open maps for as long as this lives: registered on creation, taken
// out on destruction, the host told both times. A host that does not answer only leaves its menu behind.
class MapCommandsRegistration
{
public:
    MapCommandsRegistration(ProviderScope &scope, const QObject *owner, bool fold);
    ~MapCommandsRegistration();
    MapCommandsRegistration(const MapCommandsRegistration &) = delete;
    MapCommandsRegistration &operator=(const MapCommandsRegistration &) = delete;

    MapCommands *commands() const { return m_commands; }

private:
    QPointer<MapCommands> m_commands;
    const QObject *m_owner;
};

} // namespace corvella
