// The background upload listener, and the upload service it drives, are made when it starts after the window's
// first frame, not with the view; a service that cannot be made then is logged and the app goes on.
#include "core/app_listeners/upload_services.h"
#include "core/app_listeners/background_upload_listener.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

class TestUploadListenerModel : public QObject
{
    Q_OBJECT

private:
    QStringList m_lines;

private slots:
    void init()
    {
        m_lines.clear();
        setLogSink([this](const QString &line) { m_lines << line; });
    }
    void cleanup() { setLogSink({}); }

    void makesTheUploadServiceOnlyAfterTheFirstFrame()
    {
        int made = 0;
        ProviderScope scope;
        scope.overrideWith(backgroundUploadServiceProvider,
                           [&made](ProviderScope &) -> std::unique_ptr<BackgroundUploadService> {
                               ++made;
                               throw std::runtime_error("not in this test");
                           });
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        scope.attachTo(&engine);
        QQuickWindow window;
        window.resize(200, 200);

        // GIVEN the view built in a window that has drawn nothing yet
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Corvella.AppListeners
            BackgroundUploadListener { width: 200; height: 200 }
        )", QUrl(QStringLiteral("qrc:/tst_upload_listener_model/Page.qml")));
        std::unique_ptr<QObject> root(component.beginCreate(engine.rootContext()));
        QVERIFY2(root, qPrintable(component.errorString()));
        qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
        component.completeCreate();
        QCoreApplication::processEvents();
        QCOMPARE(made, 0);

        // WHEN the window shows its first frame
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(swapped.wait(5000));

        // THEN the service is asked for, once; its failure is logged, not thrown into the event loop
        QVERIFY(QTest::qWaitFor([&] { return made == 1; }));
        window.update();
        QTest::qWait(50);
        QCOMPARE(made, 1);
        QVERIFY2(m_lines.filter(QStringLiteral("background uploads unavailable: not in this test")).size() == 1,
                 qPrintable(m_lines.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestUploadListenerModel)
#include "tst_upload_listener_model.moc"
