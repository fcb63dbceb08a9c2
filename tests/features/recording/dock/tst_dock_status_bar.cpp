/*
 * Calls dockStatusBar() with a panel mode, a transcription state, an import and an open note, and
 * checks the text, progress and buttons of the bar it returns. The processing rows take their
 * progress either from a run's chunks or from an import's estimate, and run() and import() build
 * those two inputs. The other rows cover errors and import mode, where progress and View must be
 * absent. Texts are compared in English, so the locale is set before the tests run.
 */
#include "core/l10n/current_app_locale.h"
#include "features/recording/dock/dock_status_bar.h"

#include <QtTest>

using namespace corvella;

namespace {

// Both counts are optional: std::nullopt means that the number of chunks is not known yet, which
// differs from a known count of zero.
TranscriptionState run(TranscriptionStep step, std::optional<int> done, std::optional<int> total)
{
    TranscriptionState state;
    state.step = step;
    state.completedChunks = done;
    state.totalChunks = total;
    return state;
}

// Leaving out the note id describes an import that has not been accepted yet, and such an import
// offers no View button.
PanelImport import(PanelImportStep step, std::optional<double> eta, const QString &label,
                   std::optional<QString> noteId = std::nullopt)
{
    PanelImport value;
    value.step = step;
    value.etaFraction = eta;
    value.etaLabel = label;
    value.noteId = std::move(noteId);
    return value;
}

} // namespace

// The dock's status bar outside a take: its text, its progress value and its buttons.
class TestDockStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(u"en"_qs); }

    // Empty strings stand for absence here: an empty openNote means that no note is open, and an
    // empty viewRoute that no View button is expected.
    void processing_data()
    {
        QTest::addColumn<TranscriptionState>("transcription");
        QTest::addColumn<PanelImport>("import");
        QTest::addColumn<QString>("openNote");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("viewRoute");

        // A run's progress is its chunks done over all, scaled to 0.95 (10 of 19 is a half); -1 stands for no value.
        QTest::newRow("no chunks yet: no value") << run(TranscriptionStep::transcribing, std::nullopt, std::nullopt) << PanelImport{} << QString() << u"Processing..."_qs << -1.0 << QString();
        // A known total is not enough: with 0 of 4 done the bar shows neither a value nor a
        // percentage, just as with unknown counts.
        QTest::newRow("0 done: no value") << run(TranscriptionStep::transcribing, 0, 4) << PanelImport{} << QString() << u"Processing..."_qs << -1.0 << QString();
        QTest::newRow("half done: 50%") << run(TranscriptionStep::transcribing, 10, 19) << PanelImport{} << QString() << u"Processing... 50%"_qs << 0.5 << QString();
        // An import puts its label after the step's text, where a run puts its percentage. The
        // value comes from the estimate unscaled, so 0.4 stays 0.4.
        QTest::newRow("import with an estimate and its label") << run(TranscriptionStep::idle, std::nullopt, std::nullopt)
            << import(PanelImportStep::uploading, 0.4, u"about 1 min left"_qs) << QString()
            << u"Uploading audio... · about 1 min left"_qs << 0.4 << QString();
        // The estimate of 1.3 must come out as 1.0. The empty label also has to leave the text
        // without a trailing separator.
        QTest::newRow("import estimate above 100% is clamped") << run(TranscriptionStep::idle, std::nullopt, std::nullopt)
            << import(PanelImportStep::processing, 1.3, QString()) << QString() << u"Transcribing..."_qs << 1.0 << QString();
        QTest::newRow("import without an estimate: no value") << run(TranscriptionStep::idle, std::nullopt, std::nullopt)
            << import(PanelImportStep::processing, std::nullopt, QString()) << QString() << u"Transcribing..."_qs << -1.0 << QString();
        QTest::newRow("accepted import, another note open: View") << run(TranscriptionStep::idle, std::nullopt, std::nullopt)
            << import(PanelImportStep::processing, 0.2, QString(), u"n-7"_qs) << u"n-1"_qs << u"Transcribing..."_qs << 0.2 << u"/note/n-7"_qs;
        QTest::newRow("accepted import, no note open: View") << run(TranscriptionStep::idle, std::nullopt, std::nullopt)
            << import(PanelImportStep::processing, 0.2, QString(), u"n-7"_qs) << QString() << u"Transcribing..."_qs << 0.2 << u"/note/n-7"_qs;
        // Same import as in the two rows above; View goes away because the open note's id equals
        // the import's.
        QTest::newRow("accepted import is the open note: no View") << run(TranscriptionStep::idle, std::nullopt, std::nullopt)
            << import(PanelImportStep::processing, 0.2, QString(), u"n-7"_qs) << u"n-7"_qs << u"Transcribing..."_qs << 0.2 << QString();
    }

    void processing()
    {
        QFETCH(TranscriptionState, transcription);
        QFETCH(PanelImport, import);
        QFETCH(QString, openNote);
        QFETCH(double, value);
        QFETCH(QString, viewRoute);
        // Turns the table's empty string back into a missing id, which is how the function is told
        // that no note is open.
        const std::optional<QString> open = openNote.isEmpty() ? std::nullopt : std::optional<QString>(openNote);
        const DockStatusBar bar = dockStatusBar(PanelMode::processing, false, transcription, import, open, 180);
        QCOMPARE(bar.kind, DockStatusKind::processing);
        QTEST(bar.text, "text");
        // Below zero the optional itself must be empty. Otherwise a missing value reads as -1 and
        // fails the comparison, without an empty optional being dereferenced.
        if (value < 0)
            QVERIFY(!bar.value);
        else
            QCOMPARE(bar.value.value_or(-1), value);
        // The button and its route go together: one without the other fails the row.
        QCOMPARE(bar.viewShown, !viewRoute.isEmpty());
        QCOMPARE(bar.viewRoute, viewRoute);
        QVERIFY(bar.toggleShown);
        QVERIFY(!bar.closeShown);
    }

    void otherModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("importMode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("close");

        QTest::newRow("error: nothing on the right") << int(PanelMode::error) << false << u"Needs attention"_qs << false << false;
        // An error outranks import mode, so both the text and the missing close button are those
        // of the error.
        QTest::newRow("error in import mode: no close") << int(PanelMode::error) << true << u"Needs attention"_qs << false << false;
        QTest::newRow("import mode") << int(PanelMode::idle) << true << u"Import an audio file"_qs << false << true;
        // Import mode in turn outranks a completed panel, so the card's own text and its close
        // button stay.
        QTest::newRow("a made import in import mode") << int(PanelMode::completed) << true << u"Import an audio file"_qs << false << true;
    }

    void otherModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, importMode);
        // The transcription and the import are left at their defaults, so the bar's text and
        // buttons follow from the mode and the import flag.
        const DockStatusBar bar = dockStatusBar(PanelMode(mode), importMode, TranscriptionState{}, PanelImport{},
                                                std::nullopt, 180);
        QTEST(bar.text, "text");
        QTEST(bar.toggleShown, "toggle");
        QTEST(bar.closeShown, "close");
        QVERIFY(!bar.value);
        QVERIFY(!bar.viewShown);
    }
};

// The bar is checked as plain data, so no window system is needed.
QTEST_GUILESS_MAIN(TestDockStatusBar)
#include "tst_dock_status_bar.moc"
