/*
 * Answers a note card's gestures by calling into a QML singleton and turning the string it
 * promises into a NoteCardAction. openActions and showMenuAt both lead to ask, which compiles a
 * small launcher in the card's own engine, calls one of its two functions and suspends until the
 * promise settles. installNoteCardActions makes a scope build this class for the provider.
 */
#include "note_card_actions_hook.h"

#include "core/widgets/js_promise.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

namespace {

// The views' entry points, reached through a small object of this module so the module is imported into the
// card's engine before its singleton is used.
const QByteArray kLauncher = QByteArrayLiteral(R"(
import QtQuick
import Corvella.NoteActions
QtObject {
    function sheet(context, note) { return NoteActionsSheet.show(context, note) }
    function menu(context, note, x, y) { return NoteActionsSheet.showMenuAt(context, note, x, y) }
}
)");

} // namespace

QCoro::Task<NoteCardAction> NoteCardActionsHook::openActions(QPointer<QObject> context, Note note)
{
    // The missing position is what selects the sheet; a given one, even (0, 0), selects the menu.
    return ask(std::move(context), std::move(note), std::nullopt);
}

QCoro::Task<NoteCardAction> NoteCardActionsHook::showMenuAt(QPointer<QObject> context, Note note, QPointF position)
{
    return ask(std::move(context), std::move(note), position);
}

QCoro::Task<NoteCardAction> NoteCardActionsHook::ask(QPointer<QObject> context, Note note, std::optional<QPointF> position)
{
    // A context that has gone, is no item or was not created by a QML engine ends here with none,
    // before anything is shown.
    auto *item = qobject_cast<QQuickItem *>(context.data());
    QQmlEngine *engine = item ? qmlEngine(item) : nullptr;
    if (!engine)
        co_return NoteCardAction::none;
    QQmlComponent component(engine);
    // The source is the inline text above; the address only serves as its base for imports and as
    // the name in error messages.
    component.setData(kLauncher, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/NoteActions/launcher.qml")));
    std::unique_ptr<QObject> launcher(component.create(qmlContext(item)));
    if (!launcher) {
        logLine(QStringLiteral("notes"), QStringLiteral("note actions: ") + component.errorString());
        co_return NoteCardAction::none;
    }
    QJSValue self = engine->newQObject(launcher.get());
    // A parentless object handed to newQObject would belong to the JavaScript engine, whose
    // collector could then delete what the unique_ptr also deletes. C++ ownership leaves it to the
    // coroutine's frame, which keeps it until the answer is in.
    QJSEngine::setObjectOwnership(launcher.get(), QJSEngine::CppOwnership);
    const QJSValue itemValue = engine->toScriptValue(item);
    const QJSValue noteValue = engine->toScriptValue(QVariant::fromValue(note));
    QJSValue promise;
    if (position) {
        const QPointF scene = *position; // already in the window's coordinates
        promise = self.property(QStringLiteral("menu")).callWithInstance(self, {itemValue, noteValue, scene.x(), scene.y()});
    } else {
        promise = self.property(QStringLiteral("sheet")).callWithInstance(self, {itemValue, noteValue});
    }
    auto waiting = awaitJsPromise(item, promise);
    const QString choice = (co_await std::move(waiting)).toString();
    // The match is exact, and whatever else the views answer counts as none.
    if (choice == QLatin1String("select"))
        co_return NoteCardAction::select;
    if (choice == QLatin1String("open"))
        co_return NoteCardAction::open;
    co_return NoteCardAction::none;
}

void installNoteCardActions(ProviderScope &scope)
{
    scope.overrideWith(noteCardActionsProvider, [](ProviderScope &) -> std::unique_ptr<NoteCardActions> {
        return std::make_unique<NoteCardActionsHook>();
    });
}

} // namespace corvella

