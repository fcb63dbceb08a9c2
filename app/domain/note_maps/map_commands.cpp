#include "domain/note_maps/map_commands.h"

#include "domain/note_maps/map_host.h"
#include "host_channels/host_channel_error.h"
#include "logging/log.h"

#include <QMetaObject>

namespace corvella {

namespace {

// A host that is not there (a build or a test without the host program) or that failed on its side leaves the
// menu as it was; anything else is the caller's to see.
void rethrowUnlessNoHost(const HostChannelError &error, const QString &what)
{
    if (!error.noHostAnswers())
        throw error;
    logLine(QStringLiteral("Maps"), what + QStringLiteral(" not delivered: no host answers"));
}

} // namespace

MapCommands::MapCommands(MapHost &host, QObject *parent)
    : QObject(parent)
    , m_host(&host)
{
}

void MapCommands::send(const QString &command)
{
    // Only the listeners of this moment may hear it: with none, it is lost rather than held for a later map.
    if (receivers(SIGNAL(command(QString))) == 0)
        return;
    QMetaObject::invokeMethod(this, [this, command] { emit this->command(command); }, Qt::QueuedConnection);
}

bool MapCommands::fold() const
{
    return m_open.isEmpty() || m_open.last().fold;
}

QCoro::Task<> MapCommands::opened(const QObject *owner, bool fold)
{
    m_open.append(OpenMap{owner, fold});
    emit openMapsChanged();
    co_await tellHost();
}

QCoro::Task<> MapCommands::opened(const QObject *owner)
{
    return opened(owner, true);
}

QCoro::Task<> MapCommands::closed(const QObject *owner)
{
    const qsizetype before = m_open.size();
    m_open.removeIf([owner](const OpenMap &map) { return map.owner == owner; });
    if (m_open.size() != before)
        emit openMapsChanged();
    co_await tellHost();
}

QCoro::Task<> MapCommands::toggleFullScreen()
{
    if (!m_host)
        co_return;
    try {
        co_await m_host->toggleFullScreen();
    } catch (const HostChannelError &error) {
        rethrowUnlessNoHost(error, QStringLiteral("full screen"));
    }
}

QCoro::Task<> MapCommands::tellHost()
{
    if (!m_host)
        co_return;
    const bool open = isOpen();
    const bool folds = fold();
    try {
        co_await m_host->mapMenu(open, folds);
    } catch (const HostChannelError &error) {
        rethrowUnlessNoHost(error, QStringLiteral("map menu"));
    }
}

const Provider<MapCommands> mapCommandsProvider{"mapCommandsProvider", [](ProviderScope &scope) {
    return std::make_unique<MapCommands>(scope.read(mapHostProvider));
}};

} // namespace corvella
