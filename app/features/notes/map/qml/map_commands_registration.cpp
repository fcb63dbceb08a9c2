/*
 * Binds a map screen's registration to an object's lifetime: the constructor calls opened, the
 * destructor calls closed, and neither waits for the task it gets back.
 */
#include "features/notes/map/qml/map_commands_registration.h"

#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// Takes the task by value so that the coroutine owns it after the caller has returned. As nobody
// awaits the result, a failure has to be caught and logged here.
QCoro::Task<> tellOpenMaps(QCoro::Task<> call)
{
    try {
        co_await std::move(call);
    } catch (...) {
        logLine(QStringLiteral("MapCommands"), QStringLiteral("map menu: ") + currentExceptionText());
    }
}

} // namespace

MapCommandsRegistration::MapCommandsRegistration(ProviderScope &scope, const QObject *owner, bool fold)
    : m_commands(&scope.read(mapCommandsProvider))
    , m_owner(owner)
{
    QCoro::Task<> opened = m_commands->opened(m_owner, fold);
    tellOpenMaps(std::move(opened));
}

MapCommandsRegistration::~MapCommandsRegistration()
{
    if (!m_commands)
        return;
    QCoro::Task<> closed = m_commands->closed(m_owner);
    tellOpenMaps(std::move(closed));
}

} // namespace corvella
