#include "note_card_actions_hook.h"

#include "coro/next_emission.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

namespace {

// Receives the settled value of the views' promise.
class ChoiceAnswer : public QObject
{
    Q_OBJECT
public:
    QString choice;
    Q_INVOKABLE void settle(const QJSValue &value)
    {
        choice = value.isString() ? value.toString() : QString();
        emit settled();
    }
signals:
    void settled();
};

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
    return ask(std::move(context), std::move(note), std::nullopt);
}

QCoro::Task<NoteCardAction> NoteCardActionsHook::showMenuAt(QPointer<QObject> context, Note note, QPointF position)
{
    return ask(std::move(context), std::move(note), position);
}

QCoro::Task<NoteCardAction> NoteCardActionsHook::ask(QPointer<QObject> context, Note note, std::optional<QPointF> position)
{
    auto *item = qobject_cast<QQuickItem *>(context.data());
    QQmlEngine *engine = item ? qmlEngine(item) : nullptr;
    if (!engine)
        co_return NoteCardAction::none;
    QQmlComponent component(engine);
    component.setData(kLauncher, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/NoteActions/launcher.qml")));
    std::unique_ptr<QObject> launcher(component.create(qmlContext(item)));
    if (!launcher) {
        logLine(QStringLiteral("notes"), QStringLiteral("note actions: ") + component.errorString());
        co_return NoteCardAction::none;
    }
    QJSValue self = engine->newQObject(launcher.get());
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
    const QJSValue then = promise.property(QStringLiteral("then"));
    if (!then.isCallable())
        co_return NoteCardAction::none;
    auto answer = std::make_unique<ChoiceAnswer>();
    QJSEngine::setObjectOwnership(answer.get(), QJSEngine::CppOwnership);
    auto settled = nextEmission(answer.get(), &ChoiceAnswer::settled);
    then.callWithInstance(promise, {engine->newQObject(answer.get()).property(QStringLiteral("settle"))});
    co_await settled;
    if (answer->choice == QLatin1String("select"))
        co_return NoteCardAction::select;
    if (answer->choice == QLatin1String("open"))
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

#include "note_card_actions_hook.moc"
