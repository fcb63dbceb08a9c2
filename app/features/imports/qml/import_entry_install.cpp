/*
 * Lets C++ code open the import entry, which is a function of a QML singleton. The installed
 * override builds an opener that holds the engine weakly; each open looks for an item to show the
 * entry over, creates a small QML object from inline source and calls its function with that item.
 * Without an engine or an item the request is dropped silently.
 */
#include "features/imports/qml/import_entry_install.h"

#include "core/router/import_entry_opener.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("ImportEntry");

// Reaches the view's singleton from C++, made in the engine so that the module is imported there.
const QByteArray kCaller = QByteArrayLiteral(R"(
import QtQml
import Corvella.Import
QtObject { function open(context) { ImportEntry.openImportEntry(context) } }
)");

class QmlImportEntryOpener final : public ImportEntryOpener
{
public:
    explicit QmlImportEntryOpener(QPointer<QQmlEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    void open(QPointer<QObject> context) override
    {
        QQuickItem *item = itemFor(context);
        if (!m_engine || !item)
            return;
        QQmlComponent component(m_engine);
        component.setData(kCaller, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Import/import_entry_caller.qml")));
        std::unique_ptr<QObject> caller(component.create());
        if (!caller) {
            // Creation fails when the inline source does not compile, for example because its
            // module cannot be imported; the component's error text is then logged.
            logLine(kTag, QStringLiteral("entry: ") + component.errorString());
            return;
        }
        // Must come before newQObject: a parentless object without explicit ownership would pass
        // to the JavaScript engine, which could then delete it as well as the unique_ptr.
        QJSEngine::setObjectOwnership(caller.get(), QJSEngine::CppOwnership);
        QJSValue self = m_engine->newQObject(caller.get());
        self.property(QStringLiteral("open")).callWithInstance(self, {m_engine->toScriptValue(item)});
    }

private:
    // Prefers the context itself when it is a visual item. A null, destroyed or non-visual context
    // falls back to the content item of the first root window, which only a QQmlApplicationEngine
    // can list.
    QQuickItem *itemFor(const QPointer<QObject> &context) const
    {
        if (auto *item = qobject_cast<QQuickItem *>(context.data()))
            return item;
        auto *application = qobject_cast<QQmlApplicationEngine *>(m_engine.data());
        if (!application)
            return nullptr;
        for (QObject *root : application->rootObjects()) {
            if (auto *window = qobject_cast<QQuickWindow *>(root))
                return window->contentItem();
        }
        return nullptr;
    }

    QPointer<QQmlEngine> m_engine;
};

} // namespace

void installImportEntryOpener(ProviderScope &scope, QQmlEngine &engine)
{
    // The override may be run after the engine is destroyed, so it captures a guarded pointer and
    // not the reference.
    QPointer<QQmlEngine> guard(&engine);
    scope.overrideWith(importEntryOpenerProvider, [guard](ProviderScope &) -> std::unique_ptr<ImportEntryOpener> {
        return std::make_unique<QmlImportEntryOpener>(guard);
    });
}

} // namespace corvella
