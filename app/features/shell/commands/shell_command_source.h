#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

namespace corvella {

// Where the host program's menu commands come from: the host sends a "menu" message with a command id, and
// the source passes the id on. The default source never sends anything; the desktop bridge replaces it when
// it is built.
class ShellCommandSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Hands an id on to whoever listens (the shell).
    void send(const QString &id) { emit menu(id); }

signals:
    void menu(const QString &id);
};

extern const Provider<ShellCommandSource> shellCommandSourceProvider;

} // namespace corvella
