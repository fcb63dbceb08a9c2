/*
 * Binds the callbacks of an import screen to the app's router, notes list, snack bars and
 * analytics. The callbacks hold guarded pointers instead of references, because an import can end
 * after the screen or the whole scope has gone; a callback whose object is gone skips that part.
 * What a target does with the note itself is left to the functions for imported notes.
 */
#include "features/imports/import_screen_targets.h"

#include "analytics/analytics_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/imports/imported_note.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QPointer>
#include <QQuickItem>

namespace corvella {

namespace {

// Takes its texts by value because the caller drops the task: the coroutine starts at once and
// goes on alone, so it needs copies of its own. The same is why it catches everything, as nobody
// awaits it to receive an exception.
QCoro::Task<> sendEvent(AnalyticsClient *analytics, QString name, QVariantMap parameters)
{
    try {
        auto sending = analytics->logEvent(name, parameters);
        co_await std::move(sending);
    } catch (...) {
        logLine(QStringLiteral("capture"), QStringLiteral("event %1 not sent: ").arg(name) + safeErrorText(std::current_exception()));
    }
}

} // namespace

LateImportTexts lateImportTexts()
{
    return {
        l10nText(QStringLiteral("Note created"), QStringLiteral("မှတ်စု ရပါပြီ"), "import"),
        l10nText(QStringLiteral("View"), QStringLiteral("ကြည့်မယ်"), "import"),
        l10nText(QStringLiteral("The import you stopped waiting for didn't finish. Please try again."),
                 QStringLiteral("စောင့်တာ ရပ်ထားတဲ့ import မပြီးဆုံးခဲ့ပါ။ ထပ်စမ်းကြည့်ပါ။")),
    };
}

ImportScreenTargets appImportScreenTargets(ProviderScope &scope, QQuickItem *screen)
{
    QPointer<Router> router = &scope.read(appRouterProvider).router();
    QPointer<NotesNotifier> notes = &scope.read(notesProvider);
    // Without a screen or a messenger a late import still reaches the notes list; only the bar is
    // left out.
    QPointer<SnackBarMessenger> messenger = screen ? SnackBarMessenger::find(screen) : nullptr;
    ImportScreenTargets targets;
    targets.openNote = [router, notes](const QString &noteId, const QJsonObject &row, std::optional<int> importedPages,
                                       std::optional<int> totalPages) {
        // The router must be alive to be passed by reference, whereas a null notes list is
        // accepted and just means that no list is updated.
        if (router)
            openImportedNote(*router, notes, noteId, row, importedPages, totalPages);
    };
    targets.announceLate = [router, notes, messenger](const QString &message, const QString &noteId, const QJsonObject &row,
                                                      const QString &actionLabel) {
        announceLateImport(message, messenger, noteId, row, notes, router, actionLabel);
    };
    targets.announceLateFailure = [messenger](const QString &message) { announceLateImportFailure(message, messenger); };
    return targets;
}

std::function<ImportScreenTargets()> appImportScreenTargetsFor(ProviderScope &scope, std::function<QQuickItem *()> screen)
{
    QPointer<ProviderScope> scoped = &scope;
    // The screen function is called when the returned function runs, not here, so the messenger is
    // the one of the window at that moment. With the scope gone all three targets are empty, and
    // calling an empty std::function throws, so test a target before using it.
    return [scoped, screen] {
        return scoped ? appImportScreenTargets(*scoped, screen ? screen() : nullptr) : ImportScreenTargets();
    };
}

std::function<void()> appScreenCloser(ProviderScope &scope)
{
    QPointer<ProviderScope> scoped = &scope;
    return [scoped] {
        if (scoped)
            scoped->read(appRouterProvider).router().pop();
    };
}

std::function<void(const QString &, const QVariantMap &)> appImportTracker(ProviderScope &scope)
{
    // Read when an event is sent, not when a screen opens: a screen may open before the app's services can.
    QPointer<ProviderScope> scoped = &scope;
    return [scoped](const QString &name, const QVariantMap &parameters) {
        // The client is read and used before sendEvent first waits, so the scope has to be alive
        // only at this moment.
        if (scoped)
            [[maybe_unused]] auto sending = sendEvent(&scoped->read(analyticsClientProvider), name, parameters);
    };
}

} // namespace corvella
