#include "main/mac_setup_sheet_install.h"

#include "core/providers/platform_providers.h"
#include "core/widgets/js_promise.h"
#include "core/widgets/view_entry.h"
#include "domain/settings/first_run/first_run_neighbours.h"
#include "features/mac/settings/mac_setup_offer.h"
#include "host_channels/host_channels.h"
#include "main/main_window_content.h"
#include "providers/provider_scope.h"

#include <QQmlEngine>

#include <memory>

namespace corvella {

namespace {

class ModalMacSetupSheet final : public MacSetupSheetPresenter
{
public:
    QCoro::Task<> show(QPointer<QQuickItem> context) override
    {
        const QJSValue promise = callViewEntry(context, QStringLiteral("Corvella.MacSettings"), QStringLiteral("MacSetupSheets"),
                                               QStringLiteral("show"), {}, QStringLiteral("mac setup"));
        QCoro::Task<QJSValue> waiting = awaitJsPromise(context, promise);
        co_await std::move(waiting);
    }
};

// The offer and its presenter, kept as long as the first-run neighbours they answer for.
class MacSetupStep : public QObject
{
public:
    MacSetupStep(QObject *owner, Preferences &preferences, QQmlEngine &engine)
        : QObject(owner)
        , m_offer(preferences, m_sheet)
        , m_engine(&engine)
    {
    }

    QCoro::Task<bool> maybeShow(FirstRunNeighbours::CanInterrupt canInterrupt)
    {
        // Without a host program on the other end of the shell channel there is nothing the sheet could set
        // up: it is not offered, and not marked as offered, so a later start with a host still offers it.
        if (!HostChannels::process().hostEndOpen(HostChannels::shell))
            co_return false;
        QCoro::Task<bool> offering = m_offer.maybeShow(mainWindowContentOf(m_engine.data()), std::move(canInterrupt));
        co_return co_await std::move(offering);
    }

private:
    ModalMacSetupSheet m_sheet;
    MacSetupOffer m_offer;
    QPointer<QQmlEngine> m_engine;
};

} // namespace

void installMacSetupSheet(ProviderScope &scope, QQmlEngine &engine)
{
    FirstRunNeighbours &neighbours = scope.read(firstRunNeighboursProvider);
    auto *step = new MacSetupStep(&neighbours, scope.read(preferencesProvider), engine);
    QPointer<MacSetupStep> guarded(step);
    neighbours.maybeShowMacSetup = [guarded](FirstRunNeighbours::CanInterrupt canInterrupt) -> QCoro::Task<bool> {
        if (!guarded)
            co_return false;
        QCoro::Task<bool> offering = guarded->maybeShow(std::move(canInterrupt));
        co_return co_await std::move(offering);
    };
}

} // namespace corvella
