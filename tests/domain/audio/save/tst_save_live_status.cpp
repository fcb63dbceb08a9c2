/*
 * Checks how a note's save appears on its card. The table pins the mapping from save step to card
 * step, and the second test follows a running save through SaveLiveStatus, from held clean-up to
 * upload.
 */
#include "save_world.h"

#include "domain/audio/save/save_live_status.h"
#include "voice_memo_save_metatype.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

// QTest::addColumn refuses a type that is not declared as a metatype.
Q_DECLARE_METATYPE(corvella::NoteCardSaveStep)

class TestSaveLiveStatus : public QObject
{
    Q_OBJECT

private slots:
    void cardsFollowTheSave_data()
    {
        QTest::addColumn<VoiceMemoSaveStep>("step");
        QTest::addColumn<NoteCardSaveStep>("card");
        QTest::newRow("cleaning") << VoiceMemoSaveStep::cleaning << NoteCardSaveStep::cleaning;
        QTest::newRow("uploading") << VoiceMemoSaveStep::uploading << NoteCardSaveStep::uploading;
        QTest::newRow("uploaded") << VoiceMemoSaveStep::uploaded << NoteCardSaveStep::done;
        // Two save steps share the failed card: a take kept on the device and one that was
        // refused.
        QTest::newRow("kept on this device") << VoiceMemoSaveStep::notUploaded << NoteCardSaveStep::failed;
        QTest::newRow("refused") << VoiceMemoSaveStep::failed << NoteCardSaveStep::failed;
    }
    void cardsFollowTheSave()
    {
        QFETCH(VoiceMemoSaveStep, step);
        QFETCH(NoteCardSaveStep, card);
        QCOMPARE(SaveLiveStatus::cardStateOf(VoiceMemoSaveState::at(step)).step, card);
    }

    void aCleaningCardShowsItsProgressAndRepaintsOnlyItsNote()
    {
        // GIVEN a save whose clean-up reports progress, and the cards' view of it
        SaveWorld world;
        // The fake reports its progress before it waits at the gate, so start returns with 0.4
        // already published and the save still cleaning.
        world.holdCleanUp = true;
        world.progressReports = {0.4};
        SaveLiveStatus live(*world.manager);
        QSignalSpy changed(&live, &NoteLiveStatus::noteChanged);

        // WHEN the note is saved
        QCoro::Task<> saving = world.manager->start(QStringLiteral("n1"), world.rawPath(QStringLiteral("n1")), 3);

        // THEN its card reads the clean-up's progress, other cards read nothing, and the repaints name the note
        const std::optional<NoteCardSaveState> state = live.saveState(QStringLiteral("n1"));
        QVERIFY(state);
        QCOMPARE(state->step, NoteCardSaveStep::cleaning);
        QCOMPARE(state->progress, std::optional(0.4));
        QVERIFY(!live.saveState(QStringLiteral("other")));
        // The loop below would pass on an empty list, so at least one repaint is required first.
        QVERIFY(!changed.isEmpty());
        for (const QList<QVariant> &emission : std::as_const(changed))
            QCOMPARE(emission.first().toString(), QStringLiteral("n1"));
        world.gate->open();
        awaitTask(std::move(saving));
        // The world is signed in and online by default, so the released save goes on to uploading.
        QCOMPARE(live.saveState(QStringLiteral("n1"))->step, NoteCardSaveStep::uploading);
    }
};

QTEST_GUILESS_MAIN(TestSaveLiveStatus)
#include "tst_save_live_status.moc"
