/*
 * Drives SaveNoteSheetState through whole saves with a scripted saver in place of the real one. A
 * save is started, the saver records its arguments and then waits, and the test checks the phase
 * in between before emitting released to let it end or throw. AppToast's overridden status decides
 * whether the state believes it is online. Both objects are made anew for each test, so counts and
 * errors start from zero.
 */
#include "core/errors/error_kinds.h"
#include "core/widgets/app_toast.h"
#include "features/chat/save_note_sheet_state.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorosignal.h>

using namespace corvella;

namespace {

// A save that waits until the test lets it finish, succeeding or failing as scripted.
class ScriptedSave : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    QStringList titles;
    QList<bool> refines;
    std::exception_ptr failure;

    // The callable keeps a bare pointer to this object, so the script has to outlive a save that
    // is still waiting.
    SaveNoteSheetState::Saver saver()
    {
        return [this](QPointer<ProviderScope>, QString title, QString, bool refine) -> QCoro::Task<SavedChatNote> {
            // Recorded before the first wait. A QCoro task runs at once up to its first
            // suspension, so tests can check these values right after save() without turning the
            // event loop.
            ++calls;
            titles << title;
            refines << refine;
            co_await qCoro(this, &ScriptedSave::released);
            // Read only after the release, so the outcome belongs to the save that is waiting and
            // must not be changed before it resumes.
            if (failure)
                std::rethrow_exception(failure);
            SavedChatNote saved;
            saved.refined = refine;
            co_return saved;
        };
    }

signals:
    void released();
};

} // namespace

// The sheet's save: one at a time, the refine's online check first, and the form back with its error.
class TestSaveNoteSheetState : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SaveNoteSheetState> m_state;
    std::unique_ptr<ScriptedSave> m_save;

private slots:
    void init()
    {
        m_state = std::make_unique<SaveNoteSheetState>();
        m_save = std::make_unique<ScriptedSave>();
        m_state->setSaverForTesting(m_save->saver());
        m_state->setContent(QStringLiteral("- **First** line of the answer"));
        AppToast::overrideStatusForTesting(QStringLiteral("online"));
    }
    void cleanup() { AppToast::overrideStatusForTesting(QString()); }

    void proposesATitleAndAPreview()
    {
        // The list marker and the bold marks are both gone from the title, while the preview turns
        // the marker into a bullet.
        QCOMPARE(m_state->proposedTitle(), QStringLiteral("First line of the answer"));
        QCOMPARE(m_state->preview(), QString::fromUtf8("• First line of the answer"));
    }

    void aDoublePressSavesOnce()
    {
        QSignalSpy closing(m_state.get(), &SaveNoteSheetState::closeRequested);
        m_state->save(QStringLiteral(" Title "), false);
        m_state->save(QStringLiteral(" Title "), false);
        // A refine while online passes the connection check, so here it is the running save that
        // turns this press away.
        m_state->save(QStringLiteral(" Title "), true);
        QCOMPARE(m_save->calls, 1);
        QCOMPARE(m_state->phase(), QStringLiteral("saving"));
        // The spaces around the title are cut before it reaches the saver.
        QCOMPARE(m_save->titles, QStringList{"Title"});
        emit m_save->released();
        QTRY_COMPARE(closing.size(), 1);
        QCOMPARE(m_state->phase(), QStringLiteral("form"));
    }

    void refineOfflineNeverShowsTheRefiningState()
    {
        AppToast::overrideStatusForTesting(QStringLiteral("offline"));
        QSignalSpy phases(m_state.get(), &SaveNoteSheetState::phaseChanged);
        m_state->save(QStringLiteral("Title"), true);
        QCOMPARE(m_save->calls, 0);
        // Counting the signals also catches a phase that changes and returns at once, which the
        // phase check alone would miss.
        QCOMPARE(phases.size(), 0);
        QCOMPARE(m_state->phase(), QStringLiteral("form"));
        // A plain save still works offline: the repository keeps it on this device.
        m_state->save(QStringLiteral("Title"), false);
        QCOMPARE(m_save->calls, 1);
        QCOMPARE(m_save->refines, QList<bool>{false});
    }

    void aFailureBringsTheFormBackWithItsError_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<bool>("genericText");
        QTest::newRow("not of the network kind") << false << true;
        QTest::newRow("network kind: the friendly text") << true << false;
    }
    void aFailureBringsTheFormBackWithItsError()
    {
        QFETCH(bool, network);
        QFETCH(bool, genericText);
        // The runtime error's own message is not what the sheet shows: that row expects the
        // general save text, and the timeout expects any other text that is not empty.
        m_save->failure = network ? std::make_exception_ptr(TimeoutError("timed out"))
                                  : std::make_exception_ptr(std::runtime_error("Cannot save a note while signed out."));
        QSignalSpy closing(m_state.get(), &SaveNoteSheetState::closeRequested);
        m_state->save(QStringLiteral("Title"), false);
        emit m_save->released();
        QTRY_COMPARE(m_state->phase(), QStringLiteral("form"));
        // A failed save must leave the sheet open, or the error would have nowhere to appear.
        QCOMPARE(closing.size(), 0);
        QVERIFY(!m_state->errorText().isEmpty());
        QCOMPARE(m_state->errorText() == QStringLiteral("Failed to save. Please try again."), genericText);
        // The next attempt clears the error while it runs.
        m_save->failure = nullptr;
        m_state->save(QStringLiteral("Title"), false);
        // Checked before the release, while the second save is still waiting.
        QCOMPARE(m_state->errorText(), QString());
        emit m_save->released();
        QTRY_COMPARE(closing.size(), 1);
    }

    void aSheetClosedMidSaveStillFinishesTheSave()
    {
        m_state->save(QStringLiteral("Title"), false);
        // The state goes away between the start of the save and its release, so the save resumes
        // with no sheet to report to.
        m_state.reset();
        emit m_save->released();
        QCOMPARE(m_save->calls, 1);
    }
};

QTEST_MAIN(TestSaveNoteSheetState)
#include "tst_save_note_sheet_state.moc"
