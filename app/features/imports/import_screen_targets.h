#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QQuickItem;

namespace corvella {

class ProviderScope;

// Where an import screen's run ends up: the note opened while the user waits, or announced after they stopped
// waiting or left. Taken when the run starts, so that it still works once the screen is gone.
struct ImportScreenTargets
{
    std::function<void(const QString &noteId, const QJsonObject &row, std::optional<int> importedPages,
                       std::optional<int> totalPages)> openNote;
    std::function<void(const QString &message, const QString &noteId, const QJsonObject &row,
                       const QString &actionLabel)> announceLate;
    std::function<void(const QString &message)> announceLateFailure;
};

// The texts of a late announcement, in the app language when the run starts.
struct LateImportTexts
{
    QString created;
    QString view;
    QString failed;
};
LateImportTexts lateImportTexts();

// Over the app's router, notes list and the snack-bar messenger of the screen's window.
ImportScreenTargets appImportScreenTargets(ProviderScope &scope, QQuickItem *screen);

// The same, made when a run starts, over the screen item as it is then; empty targets once the app's scope is gone.
std::function<ImportScreenTargets()> appImportScreenTargetsFor(ProviderScope &scope, std::function<QQuickItem *()> screen);

// Leaves the screen: pops its route.
std::function<void()> appScreenCloser(ProviderScope &scope);

// Sends an analytics event without waiting; a failure is logged.
std::function<void(const QString &name, const QVariantMap &parameters)> appImportTracker(ProviderScope &scope);

} // namespace corvella
