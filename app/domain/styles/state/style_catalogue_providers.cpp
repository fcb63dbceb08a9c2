/*
 * Provides the templates, the categories and the note counts per style as loaded values. Each
 * provider gives its value a loader, which runs at construction and on every reload. The loaders
 * are free coroutines taking guarded pointers by value, so they do not depend on the lambda that
 * started them. The usage value also starts over when the tracker reports a user.
 */
#include "domain/styles/state/style_catalogue_providers.h"

#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/styles/data/style_backend.h"

namespace corvella {

QHash<QString, int> countStyleUsage(const QStringList &styleIds)
{
    QHash<QString, int> counts;
    // A new id starts at zero before the increment, so a, b, a gives a 2 and b 1.
    for (const QString &id : styleIds)
        ++counts[id];
    return counts;
}

namespace {

QCoro::Task<QHash<QString, int>> loadStyleUsage(QPointer<NotesRepository> notes, QPointer<CurrentUserNotifier> user)
{
    if (!notes || !user || !user->signedIn())
        co_return QHash<QString, int>{};
    // The id is read when the load runs, so starting over counts the notes of whoever is signed in
    // then.
    const QStringList ids = co_await notes->styleIdsInUse(user->userId());
    co_return countStyleUsage(ids);
}

QCoro::Task<QList<StyleTemplate>> loadStyleTemplates(QPointer<StyleBackend> backend)
{
    if (!backend)
        co_return QList<StyleTemplate>{};
    co_return co_await backend->templates();
}

QCoro::Task<QList<StyleCategory>> loadStyleCategories(QPointer<StyleBackend> backend)
{
    if (!backend)
        co_return QList<StyleCategory>{};
    co_return co_await backend->categories();
}

} // namespace

const Provider<StyleTemplatesValue> styleTemplatesProvider{"styleTemplatesProvider", [](ProviderScope &scope) {
    QPointer<StyleBackend> backend(&scope.read(styleBackendProvider));
    return std::make_unique<StyleTemplatesValue>([backend] { return loadStyleTemplates(backend); });
}};

const Provider<StyleCategoriesValue> styleCategoriesProvider{"styleCategoriesProvider", [](ProviderScope &scope) {
    QPointer<StyleBackend> backend(&scope.read(styleBackendProvider));
    return std::make_unique<StyleCategoriesValue>([backend] { return loadStyleCategories(backend); });
}};

const Provider<StyleUsageValue> userStyleUsageProvider{"userStyleUsageProvider", [](ProviderScope &scope) {
    QPointer<NotesRepository> notes(&scope.read(notesRepositoryProvider));
    QPointer<CurrentUserNotifier> user(&scope.read(currentUserProvider));
    auto value = std::make_unique<StyleUsageValue>([notes, user] { return loadStyleUsage(notes, user); });
    // Returning the unique_ptr moves ownership but not the object, so this pointer stays right in
    // the callback.
    StyleUsageValue *usage = value.get();
    new SignedInUserTracker(*user, [usage](const std::optional<QString> &) { usage->startOver(); }, usage);
    return value;
}};

} // namespace corvella
