/*
 * Runs the first-run keychain writes in the background for callers that cannot await. Each start
 * function launches a coroutine that builds a short-lived FirstRun from the scope's keychain and
 * language.
 */
#include "domain/settings/first_run/first_run_start.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "domain/settings/first_run/first_run.h"
#include "domain/settings/providers/app_locale_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

FirstRun firstRunIn(ProviderScope &scope)
{
    // The language is read only when the record is written, possibly after a suspension, so the
    // notifier is held weakly; if it is gone, resolveSupported gets no choice.
    QPointer<AppLocaleNotifier> locale(&scope.read(appLocaleProvider));
    // The language chosen, else the system's, as one of the app's languages.
    return FirstRun(scope.read(keychainStoreProvider),
                    [locale] { return resolveSupported(locale ? locale->state() : std::nullopt); });
}

QCoro::Task<void> ensureIn(QPointer<ProviderScope> scope)
{
    if (!scope)
        co_return;
    // Kept in this coroutine's frame so that the object outlives the awaited ensure().
    FirstRun firstRun = firstRunIn(*scope);
    auto ensuring = firstRun.ensure();
    co_await std::move(ensuring);
}

QCoro::Task<void> writeNoteLanguageIn(QPointer<ProviderScope> scope)
{
    if (!scope)
        co_return;
    FirstRun firstRun = firstRunIn(*scope);
    // Unlike ensure(), writeNoteLanguage() throws, so the failure is caught here.
    try {
        auto writing = firstRun.writeNoteLanguage();
        co_await std::move(writing);
    } catch (...) {
        logLine(QStringLiteral("FirstRun"),
                QStringLiteral("could not save the notes' language: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

void startFirstRun(ProviderScope &scope)
{
    // The task is dropped on purpose: a QCoro task starts at once and keeps running without its
    // handle.
    ensureIn(&scope);
}

void startFirstRunNoteLanguage(ProviderScope &scope)
{
    writeNoteLanguageIn(&scope);
}

} // namespace corvella
