#include "core/l10n/current_app_locale.h"
#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/panel/recording_panel_saver.h"
#include "panel_bench.h"

#include "await_task.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvella;
using namespace corvella::test;

// Between the panel's save path and its view state: what the saver asks for reaches the view, and the settings
// a take is saved with hold until the view lets them go.
class TestRecordingPanelSaver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    void whatTheSaverDoesReachesTheView_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("dismissAfter");
        QTest::addColumn<bool>("expandedAfter");
        QTest::addColumn<QString>("errorTitle");

        QTest::newRow("a failed save keeps the card open over its error") << false << false << true
                                                                         << u"Please sign in again"_qs;
        QTest::newRow("dismissing the failure collapses the card") << false << true << false << QString();
        QTest::newRow("a saved note collapses the card") << true << false << false << QString();
    }

    void whatTheSaverDoesReachesTheView()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, dismissAfter);
        QFETCH(bool, expandedAfter);
        QFETCH(QString, errorTitle);

        // GIVEN an open panel
        PanelBench bench;
        if (!signedIn)
            bench.userId.reset();
        RecordingPanelController panel(bench.services());
        panel.setExpanded(true);
        QSignalSpy changed(&panel, &RecordingPanelController::changed);

        // WHEN its saver saves a recording, and the failure is dismissed where the row says
        awaitTask(panel.saver().saveAsVoiceMemo(QByteArray(4000, 'a'), false, 20.0));
        if (dismissAfter)
            awaitTask(panel.saver().dismiss());

        // THEN the view shows what the saver holds, and is open only while a failure is shown
        QVERIFY(!changed.isEmpty());
        QCOMPARE(panel.errorTitleText(), errorTitle);
        QCOMPARE(panel.holdsRecording(), !errorTitle.isEmpty());
        QCOMPARE(panel.expanded(), expandedAfter);
    }

    void capturedSettingsHoldUntilLetGo_data()
    {
        QTest::addColumn<QString>("letGoBy");
        QTest::addColumn<QString>("savedLanguage");

        QTest::newRow("kept: the language at the take's start") << QString() << u"en"_qs;
        QTest::newRow("let go by the saver: read again") << u"saver"_qs << u"my"_qs;
        QTest::newRow("let go by leaving import mode: read again") << u"import mode"_qs << u"my"_qs;
    }

    void capturedSettingsHoldUntilLetGo()
    {
        QFETCH(QString, letGoBy);
        QFETCH(QString, savedLanguage);

        // GIVEN a panel whose settings were captured while English was chosen
        PanelBench bench;
        bench.language = u"en"_qs;
        RecordingPanelController panel(bench.services());
        panel.saver().captureSettings();

        // WHEN Burmese is chosen, and the captured settings are let go as the row says
        bench.language = u"my"_qs;
        if (letGoBy == u"saver"_qs) {
            panel.saver().forgetCapturedSettings();
        } else if (letGoBy == u"import mode"_qs) {
            panel.enterImportMode();
            panel.exitImportMode();
        }
        awaitTask(panel.saver().saveAsVoiceMemo(QByteArray(4000, 'a'), false, 20.0));

        // THEN the note is written in the language the saver holds
        QCOMPARE(bench.rows.size(), 1);
        QCOMPARE(bench.rows.first().value(u"language"_qs).toString(), savedLanguage);
    }
};

QTEST_GUILESS_MAIN(TestRecordingPanelSaver)
#include "tst_recording_panel_saver.moc"
