#include "features/home/home_refresh.h"

#include "core/services/app_config_service.h"
#include "features/home/home_sources.h"
#include "features/notes/list/notes_refresh.h"

#include <QPointer>

namespace corvella {

namespace {

// The configuration service never fails; a new record reaches appConfigProvider through its revision.
QCoro::Task<> refreshConfig(QPointer<AppConfigService> config)
{
    if (!config)
        co_return;
    auto refreshing = config->refresh();
    co_await std::move(refreshing);
}

void reload(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace

QCoro::Task<bool> refreshHome(NotesNotifier &notes, AppConfigService *config, HomeSources *sources,
                              std::chrono::milliseconds cap)
{
    if (sources) {
        reload(sources->reloadProfile);
        reload(sources->reloadTodos);
    }
    QCoro::Task<> configRefresh = refreshConfig(config);
    auto refreshing = refreshNotesList(notes, std::move(configRefresh), std::nullopt, cap);
    co_return co_await std::move(refreshing);
}

} // namespace corvella
