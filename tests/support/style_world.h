/*
 * Extends the signed-in profile scope with the notifier and seeder that link profiles to writing
 * styles, and adds direct access to the backend's tables. Tests act through library() and
 * custom(), then check the outcome with storedRows() and storedDefault(), which bypass the app's
 * own state and cache. The base constructor runs first, so the client and userId are ready before
 * the style overrides go in.
 */
#pragma once

#include "domain/profile/setup/profile_style_seeder.h"
#include "domain/settings/providers/selected_style.h"
#include "domain/styles/state/library_style_seeder.h"
#include "domain/styles/state/style_in_use_notifier.h"
#include "domain/styles/state/user_custom_styles_notifier.h"
#include "domain/styles/state/user_style_library_notifier.h"

#include "profile_world.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvella::test {

// The profile world with the writing styles in their places, as the app installs them.
struct StyleWorld : ProfileWorld
{
    explicit StyleWorld(BackendFixture &fixture, const QString &email = QStringLiteral("ada@example.com"))
        : ProfileWorld(fixture, email)
        , backend(fixture)
    {
        scope.overrideWith(selectedStyleProvider, [](ProviderScope &owner) -> std::unique_ptr<SelectedStyleNotifier> {
            return std::make_unique<StyleInUseNotifier>(owner);
        });
        scope.overrideWith(profileStyleSeederProvider, [](ProviderScope &owner) -> std::unique_ptr<ProfileStyleSeeder> {
            return std::make_unique<LibraryStyleSeeder>(owner);
        });
    }

    UserStyleLibraryNotifier &library() { return scope.read(userStyleLibraryProvider); }
    UserCustomStylesNotifier &custom() { return scope.read(userCustomStylesProvider); }

    // Rows of a table as the service sees them, for this user.
    QJsonArray storedRows(const QString &table, const QString &userColumn = QStringLiteral("user_id"))
    {
        // With userId "u1" and the default column the query ends in "?user_id=eq.u1"; profiles are
        // matched on "id" instead.
        const auto reply = backend.requestJson("GET", "/rest/v1/" + table + "?" + userColumn + "=eq." + userId,
                                               QJsonValue(), backend.serviceKey());
        return QJsonDocument::fromJson(reply.body).array();
    }
    std::optional<QString> storedDefault()
    {
        const QJsonArray rows = storedRows(QStringLiteral("profiles"), QStringLiteral("id"));
        const QJsonValue value = rows.isEmpty() ? QJsonValue() : rows.first().toObject().value("default_style_id");
        // No row, a null and a value that is not a string all give nullopt.
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    }
    bool patchProfile(const QJsonObject &values)
    {
        // Judges by the status alone, so true does not prove that a row matched.
        return backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + userId, values, backend.serviceKey()).status < 300;
    }

    // Held by reference, so the fixture must outlive this world.
    BackendFixture &backend;
};

inline QStringList idsOf(const QList<StyleTemplate> &templates)
{
    QStringList ids;
    for (const StyleTemplate &style : templates)
        ids << style.id;
    // Keeps the order and any duplicates of the input, so comparisons with it are sensitive to
    // order.
    return ids;
}

inline void waitForLibrary(UserStyleLibraryNotifier &library)
{
    QTRY_VERIFY_WITH_TIMEOUT(!library.state().isLoading(), 10000);
}

} // namespace corvella::test
