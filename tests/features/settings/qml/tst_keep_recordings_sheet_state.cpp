/*
 * Tests the sheet that sets how long recordings are kept. A picked value closes the sheet at once
 * if it is unchanged, is saved directly if it keeps recordings longer, and otherwise goes through
 * confirmRequested and answerConfirm() first. HeldRetention suspends each save until a test emits
 * settled(), so the tests can pick again or close the sheet in between. Results reach the user
 * through the sheet's own error line or through a notice on NoticePage.
 */
#include "core/l10n/current_app_locale.h"
#include "features/settings/qml/keep_recordings_sheet_state.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

// The profile and the switch as the test sets them; each save waits until the test settles it.
class HeldRetention final : public QObject, public RetentionServices
{
    Q_OBJECT
public:
    // No value means nothing has been chosen yet.
    std::optional<qint64> days;
    bool sweep = true;
    bool isOnline = true;
    QList<qint64> saves;

    std::optional<qint64> currentDays() const override { return days; }
    bool profileLoaded() const override { return true; }
    bool sweepOn() const override { return sweep; }
    bool online() const override { return isOnline; }
    // The value is recorded when the save starts, but the stored days change only after a true
    // answer, so a failed save leaves the old setting in place.
    QCoro::Task<bool> save(qint64 value) override
    {
        saves << value;
        const bool ok = co_await qCoro(this, &HeldRetention::settled);
        if (ok)
            days = value;
        co_return ok;
    }

signals:
    void settled(bool ok);
};

// The page the sheet reports to.
class NoticePage final : public QObject
{
    Q_OBJECT
public:
    QStringList notices;
    // Q_INVOKABLE makes this callable by name through the meta-object system. Functions written in
    // QML take QVariant arguments in such calls, so this class can take the place of a QML page.
    Q_INVOKABLE void showNotice(const QVariant &text) { notices << text.toString(); }
};

const QString kCouldNotSave = QStringLiteral("Couldn't save. Check your connection and try again.");
const QString kNightly = QStringLiteral("Saved. Older recordings are removed in the nightly clean-up.");

} // namespace

class TestKeepRecordingsSheetState : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    // With 30 days stored, the second row is the selected one. Its note about paused deletion goes
    // with the sweep being off, and the last row is marked as dangerous.
    void rowsFollowTheSwitchAndTheValue()
    {
        auto services = std::make_shared<HeldRetention>();
        services->days = 30;
        services->sweep = false;
        KeepRecordingsSheetState sheet;
        sheet.setServices(services);
        const QVariantList rows = sheet.rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].toMap().value("badge").toString(), "Default");
        QCOMPARE(rows[1].toMap().value("label").toString(), "30 days");
        QVERIFY(rows[1].toMap().value("selected").toBool());
        QCOMPARE(rows[1].toMap().value("subtitle").toString(), "Timed deletion is paused right now, so your recordings are kept.");
        QVERIFY(rows[2].toMap().value("danger").toBool());
    }

    // Picking the stored value counts as finished: one close request, with no question, no write
    // and no notice.
    void theSameValueClosesWithoutWriting()
    {
        auto services = std::make_shared<HeldRetention>();
        services->days = 7;
        KeepRecordingsSheetState sheet;
        NoticePage page;
        sheet.setServices(services);
        sheet.setNoticeTarget(&page);
        QSignalSpy closed(&sheet, &KeepRecordingsSheetState::closeRequested);
        QSignalSpy asked(&sheet, &KeepRecordingsSheetState::confirmRequested);
        sheet.pick(7);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(asked.size(), 0);
        QVERIFY(services->saves.isEmpty());
        QVERIFY(page.notices.isEmpty());
    }

    void soonerAsksFirstThenSavesAndReports()
    {
        // GIVEN the sweep on and nothing chosen yet
        auto services = std::make_shared<HeldRetention>();
        // No days are set, so recordings have no limit yet and 30 days would remove some sooner.
        // That is why the pick has to be confirmed.
        KeepRecordingsSheetState sheet;
        NoticePage page;
        sheet.setServices(services);
        sheet.setNoticeTarget(&page);
        QSignalSpy closed(&sheet, &KeepRecordingsSheetState::closeRequested);
        QSignalSpy asked(&sheet, &KeepRecordingsSheetState::confirmRequested);
        // WHEN 30 days is picked, THEN it asks first
        sheet.pick(30);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toString(), "Delete recordings?");
        // Nothing may be written while the question is still open.
        QVERIFY(services->saves.isEmpty());
        sheet.answerConfirm(true);
        QTRY_COMPARE(services->saves, QList<qint64>{30});
        QVERIFY(sheet.saving());
        // A second pick while saving does nothing.
        sheet.pick(0);
        QCOMPARE(services->saves.size(), 1);
        emit services->settled(true);
        // The close request and the page notice belong to a successful save, so they are checked
        // after it has settled.
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(page.notices, QStringList{kNightly});
    }

    // Going from 30 to 7 days asks first. Answering no writes nothing and leaves the sheet open
    // for another choice.
    void refusalChangesNothing()
    {
        auto services = std::make_shared<HeldRetention>();
        services->days = 30;
        KeepRecordingsSheetState sheet;
        sheet.setServices(services);
        QSignalSpy closed(&sheet, &KeepRecordingsSheetState::closeRequested);
        sheet.pick(7);
        sheet.answerConfirm(false);
        // Gives queued work a chance to run, so that a save started late would be seen by the next
        // check.
        QCoreApplication::processEvents();
        QVERIFY(services->saves.isEmpty());
        QCOMPARE(closed.size(), 0);
        QVERIFY(!sheet.saving());
    }

    void longerNeedsNoConfirmation()
    {
        auto services = std::make_shared<HeldRetention>();
        services->days = 7;
        KeepRecordingsSheetState sheet;
        sheet.setServices(services);
        QSignalSpy asked(&sheet, &KeepRecordingsSheetState::confirmRequested);
        // -1 counts as longer than 7 days although the number is smaller, so a plain numeric
        // comparison would wrongly ask here.
        sheet.pick(-1);
        QCOMPARE(asked.size(), 0);
        QCOMPARE(services->saves, QList<qint64>{-1});
    }

    // Closing the sheet cancels the open question: a yes that arrives afterwards must not delete
    // anything or write a value.
    void sheetClosedWhileConfirming()
    {
        auto services = std::make_shared<HeldRetention>();
        KeepRecordingsSheetState sheet;
        sheet.setServices(services);
        sheet.pick(0);
        sheet.dismissed();
        sheet.answerConfirm(true);
        QCoreApplication::processEvents();
        QVERIFY(services->saves.isEmpty());
    }

    // Being offline is noticed after the confirmation and before the write, so the error line
    // shows while the list of saves stays empty. The sheet is open, so the page gets no notice.
    void offlineFailsAtOnceWithTheErrorLine()
    {
        auto services = std::make_shared<HeldRetention>();
        services->isOnline = false;
        KeepRecordingsSheetState sheet;
        NoticePage page;
        sheet.setServices(services);
        sheet.setNoticeTarget(&page);
        sheet.pick(30);
        // The confirmation is still asked first.
        sheet.answerConfirm(true);
        QTRY_VERIFY(sheet.failed());
        QVERIFY(services->saves.isEmpty());
        QVERIFY(page.notices.isEmpty());
        // The next save clears the error.
        services->isOnline = true;
        // A failed try leaves the setting unset, so the same pick asks again. The old error must
        // be gone while the new save is running.
        sheet.pick(30);
        sheet.answerConfirm(true);
        QTRY_VERIFY(sheet.saving());
        QVERIFY(!sheet.failed());
    }

    void failure_data()
    {
        QTest::addColumn<bool>("sheetOpen");
        QTest::newRow("sheet open") << true;
        QTest::newRow("sheet closed") << false;
    }
    void failure()
    {
        QFETCH(bool, sheetOpen);
        auto services = std::make_shared<HeldRetention>();
        services->days = 30;
        KeepRecordingsSheetState sheet;
        NoticePage page;
        sheet.setServices(services);
        sheet.setNoticeTarget(&page);
        // 90 days is longer than the stored 30, so the save starts without a question.
        sheet.pick(90);
        QTRY_COMPARE(services->saves.size(), 1);
        // Dismissing here closes the sheet while the save is still waiting, which moves the
        // failure text from the sheet to the page.
        if (!sheetOpen)
            sheet.dismissed();
        emit services->settled(false);
        QCoreApplication::processEvents();
        // An open sheet shows its error line; a closed one leaves the notice to the page.
        QCOMPARE(sheet.failed(), sheetOpen);
        QCOMPARE(page.notices, sheetOpen ? QStringList() : QStringList{kCouldNotSave});
    }
};

QTEST_GUILESS_MAIN(TestKeepRecordingsSheetState)
#include "tst_keep_recordings_sheet_state.moc"
