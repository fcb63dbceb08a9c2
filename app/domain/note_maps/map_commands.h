#pragma once

#include "domain/note_maps/map_host.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

namespace corvella {

// The meeting point of the map commands and the open map screens, one for the app's life. Commands from the
// window menu, the keys and the host reach every map screen listening at the time; the register of open maps
// tells the host (and the window menu) whether map items apply and whether the top map folds.
class MapCommands : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY openMapsChanged)
    Q_PROPERTY(bool fold READ fold NOTIFY openMapsChanged)
public:
    explicit MapCommands(MapHost &host, QObject *parent = nullptr);

    // Delivered to the listeners connected now, after this call has returned, in the order sent; a command
    // nobody listens to is lost.
    Q_INVOKABLE void send(const QString &command);

    // Registers a map screen (by identity) and tells the host; a host that is not there is no failure.
    QCoro::Task<> opened(const QObject *owner, bool fold);
    QCoro::Task<> opened(const QObject *owner);
    // Removes every entry of the owner (known or not) and tells the host.
    QCoro::Task<> closed(const QObject *owner);
    QCoro::Task<> toggleFullScreen();

    // Whether a map is open, and whether the newest open map folds (true with none).
    bool isOpen() const { return !m_open.isEmpty(); }
    bool fold() const;

signals:
    void command(const QString &command);
    void openMapsChanged();

private:
    struct OpenMap
    {
        const QObject *owner = nullptr;
        bool fold = true;
    };

    QCoro::Task<> tellHost();

    QPointer<MapHost> m_host;
    QList<OpenMap> m_open;
};

extern const Provider<MapCommands> mapCommandsProvider;

} // namespace corvella
