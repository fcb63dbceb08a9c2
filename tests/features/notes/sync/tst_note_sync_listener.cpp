// The note sync is made only after the root view's first frame (past the splash, where the app has a router):
// before it, nothing of the sync (its backend and realtime clients) may hold the frame back. Without a window it
// is made after the current event.
#include "domain/notes/sync/note_sync_controller.h"
#include "providers/provider_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

class TestNoteSyncListener : public QObject
{
    Q_OBJECT

private:
    int m_made = 0;

    // A scope whose note sync counts how often it is asked for; it refuses to be made, which the listener
    // takes as a sync that cannot run here.
    std::unique_ptr<ProviderScope> countingScope()
    {
        auto scope = std::make_unique<ProviderScope>();
        scope->overrideWith(noteSyncControllerProvider, [this](ProviderScope &) -> std::unique_ptr<NoteSyncController> {
            ++m_made;
            throw std::runtime_error("not in this test");
        });
        return scope;
    }

    std::unique_ptr<QObject> create(QQmlEngine &engine, QQuickWindow *window)
    {
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Corvella.NoteSync
            NoteSyncListener { width: 200; height: 200 }
        )", QUrl(QStringLiteral("qrc:/tst_note_sync_listener/Page.qml")));
        std::unique_ptr<QObject> root(component.beginCreate(engine.rootContext()));
        if (root && window)
            qobject_cast<QQuickItem *>(root.get())->setParentItem(window->contentItem());
        component.completeCreate();
        if (!root)
            qWarning() << component.errorString();
        return root;
    }

private slots:
    void init() { m_made = 0; }

    void waitsForTheWindowsFirstFrame()
    {
        auto scope = countingScope();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        scope->attachTo(&engine);
        QQuickWindow window;
        window.resize(200, 200);
        std::unique_ptr<QObject> root = create(engine, &window);
        QVERIFY(root);

        // GIVEN the view built in a window that has drawn nothing yet
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QCOMPARE(m_made, 0);

        // WHEN the window shows its first frame
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(swapped.wait(5000));

        // THEN the sync is asked for, once
        QVERIFY(QTest::qWaitFor([&] { return m_made == 1; }));
        window.update();
        QTest::qWait(50);
        QCOMPARE(m_made, 1);
    }

    void startsAfterTheCurrentEventWithoutAWindow()
    {
        auto scope = countingScope();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        scope->attachTo(&engine);
        std::unique_ptr<QObject> root = create(engine, nullptr);
        QVERIFY(root);
        QCOMPARE(m_made, 0);
        QVERIFY(QTest::qWaitFor([&] { return m_made == 1; }));
    }
};

QTEST_MAIN(TestNoteSyncListener)
#include "tst_note_sync_listener.moc"
