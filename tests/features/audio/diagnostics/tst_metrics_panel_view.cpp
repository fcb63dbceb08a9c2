// The metrics panel as the section holds it: empty while the note has no record, then the record a
// transcription saved, shown as soon as the revision is raised.
#include "await_task.h"
#include "domain/audio/metrics/transcription_metrics_providers.h"
#include "providers/provider_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace corvella;

// Runs the real QML panel against a real store in a temporary folder. The test saves through the
// same scope the engine is attached to, then raises the revision, which is the panel's cue to load
// the record.
class TestMetricsPanelView : public QObject
{
    Q_OBJECT

private slots:
    void showsTheLastTranscriptionOnceSaved()
    {
        // Declared first so that it is destroyed last: the folder must outlive the store that
        // writes into it.
        QTemporaryDir documents;
        auto scope = std::make_unique<ProviderScope>();
        const QString folder = documents.path();
        // Must come before the scope is attached and the page is built, so that the store is made
        // on the temporary folder.
        scope->overrideWith(transcriptionMetricsStoreProvider,
                            [folder](ProviderScope &) { return std::make_unique<TranscriptionMetricsStore>(folder); });
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        scope->attachTo(&engine);
        const QString noteId = QUuid::createUuid().toString(QUuid::WithoutBraces);

        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Corvella.AudioDiagnostics
            Item {
                width: 400
                height: 600
                property alias panel: panel
                TranscriptionMetricsPanel { id: panel; objectName: "panel"; width: 400 }
            }
        )", QUrl(QStringLiteral("qrc:/tst_metrics_panel_view/Page.qml")));
        // beginCreate stops before bindings and completion handlers run, so the panel already has
        // its noteId when completeCreate finishes it.
        std::unique_ptr<QObject> root(component.beginCreate(engine.rootContext()));
        QVERIFY2(root, qPrintable(component.errorString()));
        QObject *panel = root->findChild<QObject *>(QStringLiteral("panel"));
        panel->setProperty("noteId", noteId);
        component.completeCreate();
        QQuickWindow window;
        qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());

        // GIVEN no record: nothing shows
        QTest::qWait(50);
        QVERIFY(!panel->property("hasRecord").toBool());
        QVERIFY(!panel->property("visible").toBool());

        // WHEN a transcription saves its record
        TranscriptionMetrics metrics;
        metrics.pathLabel = QStringLiteral("voice_memo_inline");
        metrics.profile = QStringLiteral("close-talk");
        metrics.sourceBytes = 1'000'000;
        metrics.enhancedBytes = 400'000;
        metrics.sourceDurationSeconds = 120;
        metrics.enhancedDurationSeconds = 90;
        metrics.totalMs = 6030;
        // The panel is given no fixed time here, so the age is set from the real clock. Ninety
        // minutes lies half an hour from either edge of "1h ago", so a slow run can't change the
        // text.
        metrics.capturedAt = Timestamp::fromDateTime(QDateTime::currentDateTime().addSecs(-90 * 60));
        // The save has to finish before the revision is raised, or the panel could reload and
        // still find nothing.
        awaitTask(scope->read(transcriptionMetricsStoreProvider).save(noteId, metrics));
        scope->read(transcriptionMetricsRevisionProvider).bump();

        // THEN the panel shows it
        QVERIFY(QTest::qWaitFor([&] { return panel->property("hasRecord").toBool(); }));
        QVERIFY(panel->property("visible").toBool());
        QCOMPARE(root->findChild<QObject *>(QStringLiteral("metricsPath"))->property("text").toString(),
                 "Voice memo (short path) · profile close-talk");
        QCOMPARE(root->findChild<QObject *>(QStringLiteral("metricsAgo"))->property("text").toString(), "1h ago");
        QCOMPARE(root->findChild<QObject *>(QStringLiteral("metricsFooter"))->property("text").toString(),
                 "-25% duration · -60% bytes");
        QCOMPARE(root->findChild<QObject *>(QStringLiteral("metricsTotal"))->property("value").toString(), "6.03 s");

        // The page goes first, then the scope, and pending deferred deletions are delivered last,
        // while the engine still exists.
        root.reset();
        scope.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The test creates a QQuickWindow, which needs a GUI application.
QTEST_MAIN(TestMetricsPanelView)
#include "tst_metrics_panel_view.moc"
