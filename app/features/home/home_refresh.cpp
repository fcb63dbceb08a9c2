/*
 * Runs one pull-to-refresh of the home screen as a coroutine. The profile and to-do hooks are
 * called first and not awaited; the configuration reload then goes into refreshNotesList as a
 * task, and its single bool decides whether an error text comes back.
 */
#include "features/home/home_refresh.h"

#include "core/l10n/app_localizations.h"
#include "core/services/app_config_notifier.h"
#include "core/services/app_config_service.h"
#include "features/home/home_sources.h"
#include "domain/folder_notes/listing/notes_refresh.h"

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

QCoro::Task<std::optional<QString>> refreshHome(NotesNotifier &notes, AppConfigService *config, HomeSources *sources,
                                                std::function<bool()> online, std::chrono::milliseconds cap)
{
    if (sources) {
        reload(sources->reloadProfile);
        reload(sources->reloadTodos);
    }
    // A QCoro task starts when it is created, so the configuration reload is already under way
    // before the notes reload begins.
    QCoro::Task<> configRefresh = refreshConfig(config);
    auto refreshing = refreshNotesList(notes, std::move(configRefresh), std::nullopt, cap);
    const bool refreshed = co_await std::move(refreshing);
    // An empty `online` function counts as online, so a failed reload then still gives the text.
    if (refreshed || (online && !online()))
        co_return std::nullopt;
    co_return l10nText(QStringLiteral("Couldn't refresh. Pull down to try again."),
                       QStringLiteral("အသစ် မရယူနိုင်ပါ။ အောက်ကိုဆွဲပြီး ထပ်စမ်းကြည့်ပါ။"));
}

} // namespace corvella
