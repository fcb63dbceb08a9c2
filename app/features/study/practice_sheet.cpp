/*
 * Opens a practice set and lets its view ask for another of the same kind. openStudySet wraps
 * makeStudySet in the action that the sheet keeps; PracticeSheet::show offers the sheet to the
 * page's side column and, if that declines, waits on a bottom sheet launched through QML. The
 * sheet can be deleted during a wait, so it is held in a QPointer and checked before it is touched
 * again.
 */
#include "features/study/practice_sheet.h"

#include "core/widgets/js_promise.h"
#include "features/study/practice_sheet_body.h"
#include "features/study/practice_sheet_column.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>

#include <memory>

namespace corvella {

namespace {

const QString kSheetTag = QStringLiteral("practiceSheet");
const QString kSheetView = QStringLiteral("qrc:/qt/qml/Corvella/Study/PracticeSheetView.qml");

// Made in the context's engine, so that the sheet's module is imported there.
const QByteArray kSheetLauncher = QByteArrayLiteral(R"(
import QtQuick
import Corvella.Study
PracticeSheetLauncher {}
)");

QCoro::Task<> showPracticeBottomSheet(QPointer<QQuickItem> context, PracticeSheet *sheet)
{
    QQmlEngine *engine = context ? qmlEngine(context.data()) : nullptr;
    if (!engine)
        co_return;
    QQmlComponent component(engine);
    component.setData(kSheetLauncher, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Study/launcher.qml")));
    std::unique_ptr<QObject> launcher(component.create(qmlContext(context.data())));
    if (!launcher) {
        logLine(kSheetTag, QStringLiteral("sheet: ") + component.errorString());
        co_return;
    }
    // The launcher has no parent, so newQObject would otherwise let the script engine collect it
    // while the unique_ptr still owns it. It lives in the coroutine's frame and so outlasts the
    // wait below.
    QJSEngine::setObjectOwnership(launcher.get(), QJSEngine::CppOwnership);
    QJSValue self = engine->newQObject(launcher.get());
    const QJSValue promise = self.property(QStringLiteral("show"))
                                 .callWithInstance(self, {engine->toScriptValue(context.data()), engine->newQObject(sheet)});
    auto closing = awaitJsPromise(context.data(), promise);
    co_await std::move(closing);
}

} // namespace

PracticeSheet::PracticeSheet(QString sessionId, PracticeSet set, MakeAnother makeAnother, QString bodyComponent,
                             QObject *parent)
    : QObject(parent)
    , m_sessionId(std::move(sessionId))
    , m_set(std::move(set))
    , m_makeAnother(std::move(makeAnother))
    , m_bodyComponent(std::move(bodyComponent))
{
}

void PracticeSheet::makeAnother(QQuickItem *page)
{
    // makeAnotherAndWait sets m_making before its first wait, so a second call already finds it
    // true.
    if (m_making || !m_makeAnother)
        return;
    QCoro::connect(makeAnotherAndWait(QPointer<QQuickItem>(page)), this, [] { });
}

QCoro::Task<> PracticeSheet::makeAnotherAndWait(QPointer<QQuickItem> page)
{
    // The sheet may be deleted while the new set is made; after the wait, self must be checked
    // before any member is used.
    QPointer<PracticeSheet> self(this);
    m_making = true;
    emit makingChanged();
    auto making = m_makeAnother(page);
    const std::optional<MadeStudySet> made = co_await std::move(making);
    if (!self)
        co_return;
    m_making = false;
    emit makingChanged();
    // Id and set both change before the one signal, so its readers don't get the new id with the
    // old set.
    if (made) {
        m_sessionId = made->sessionId;
        m_set = made->set;
        emit setChanged();
    }
}

// Reparenting ties the sheet's life to the view instead of the item that opened it: deleting the
// view deletes the sheet. Null leaves the parent as it was.
void PracticeSheet::keepWith(QObject *view)
{
    if (view)
        setParent(view);
}

QCoro::Task<> PracticeSheet::show(QPointer<QQuickItem> context, QPointer<ProviderScope> scope, MakeAnother makeAnother,
                                  QString sessionId, PracticeSet set)
{
    if (!context || !scope)
        co_return;
    const QString body = scope->read(practiceSheetBodyProvider).component();
    // Until its view adopts it, the sheet lives with the item that opened it.
    QPointer<PracticeSheet> sheet = new PracticeSheet(sessionId, std::move(set), std::move(makeAnother), body, context.data());
    QJSEngine::setObjectOwnership(sheet.data(), QJSEngine::CppOwnership);
    // The key needs sessionId, which is why the sheet above got a copy and not a moved string:
    // "s1" gives "practice:s1".
    const QVariantMap view{{QStringLiteral("component"), kSheetView},
                           {QStringLiteral("properties"),
                            QVariantMap{{QStringLiteral("sheet"), QVariant::fromValue<QObject *>(sheet.data())},
                                        {QStringLiteral("insideColumn"), true}}},
                           {QStringLiteral("key"), QStringLiteral("practice:") + sessionId}};
    if (scope->read(practiceSheetColumnProvider).open(context.data(), view))
        co_return;
    auto showing = showPracticeBottomSheet(context, sheet.data());
    co_await std::move(showing);
    // A view that adopted the sheet through keepWith may have taken it down already; otherwise it
    // is deleted here and does not linger with the context.
    if (sheet)
        sheet->deleteLater();
}

QCoro::Task<> openStudySet(QPointer<QQuickItem> context, QPointer<ProviderScope> scope, QString noteId,
                           QString sessionId, PracticeSet set)
{
    // Read first, because the set is moved away below.
    const StudyKind kind = set.kind;
    PracticeSheet::MakeAnother another = [scope, kind, noteId](QPointer<QQuickItem> page) {
        return makeStudySet(std::move(page), scope, kind, noteId);
    };
    auto showing = PracticeSheet::show(context, scope, std::move(another), std::move(sessionId), std::move(set));
    co_await std::move(showing);
}

} // namespace corvella
