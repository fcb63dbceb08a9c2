/*
 * Opens a QML sheet from C++ by building a small QML launcher in the root view's engine, calling
 * its show function and waiting on the promise that returns. The waiting coroutine's frame owns
 * the launcher, so it lives until the wait is over. A missing view, a launcher that cannot be
 * built or a failing call is logged and ends the task early.
 */
#include "features/notifications/qml/root_sheet.h"

#include "core/router/app_router.h"
#include "core/widgets/js_promise.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/navigator_key.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace corvella {

namespace {

const QString kRootSheetTag = QStringLiteral("NotificationSheets");

// Made in the view's own engine, where the kit's sheets are imported.
const QByteArray kRootSheetLauncher = QByteArrayLiteral(R"(
import QtQuick
import Corvella.Widgets
QtObject {
    function show(context, address) {
        return ModalSheets.showTrackedBottomSheet(context, Qt.createComponent(address), {})
    }
}
)");

} // namespace

// The scope is used only before the first suspension, so the reference need not outlive the wait;
// the address is copied into the frame.
QCoro::Task<void> showSheetOnRootNavigator(ProviderScope &scope, QUrl sheet)
{
    QPointer<QQuickItem> root(qobject_cast<QQuickItem *>(scope.read(appRouterProvider).rootNavigatorKey().view()));
    QQmlEngine *engine = root ? qmlEngine(root.data()) : nullptr;
    if (!engine) {
        logLine(kRootSheetTag, QStringLiteral("no view to show ") + sheet.fileName() + QStringLiteral(" over"));
        co_return;
    }
    QQmlComponent component(engine);
    component.setData(kRootSheetLauncher, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Notifications/root_sheet_launcher.qml")));
    std::unique_ptr<QObject> launcher(component.create(qmlContext(root.data())));
    if (!launcher) {
        logLine(kRootSheetTag, QStringLiteral("launcher: ") + component.errorString());
        co_return;
    }
    // The unique_ptr deletes the launcher. Without this line, newQObject on a parentless object
    // would let the JavaScript garbage collector delete it as well.
    QJSEngine::setObjectOwnership(launcher.get(), QJSEngine::CppOwnership);
    QJSValue self = engine->newQObject(launcher.get());
    const QJSValue promise = self.property(QStringLiteral("show"))
                                 .callWithInstance(self, {engine->toScriptValue(root.data()), sheet.toString()});
    // An error here is an exception thrown by show itself; the closing of the sheet comes later,
    // through the promise.
    if (promise.isError()) {
        logLine(kRootSheetTag, QStringLiteral("sheet: ") + promise.toString());
        co_return;
    }
    auto closing = awaitJsPromise(root, promise);
    co_await std::move(closing);
}

} // namespace corvella
