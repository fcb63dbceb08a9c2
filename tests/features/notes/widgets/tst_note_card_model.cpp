// A note card's model over the app's providers: it follows its own note's live state, the pending sync set
// and the local recording, and hands gestures to the actions hook only outside selection mode.
#include "await_task.h"
#include "core/l10n/app_localizations.h"
#include "deferred_deletes.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/notes/presentation/note_card_actions.h"
#include "domain/notes/presentation/note_live_status.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "features/notes/widgets/note_card_model.h"
#include "store_fixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvella;

namespace {

const QString kA = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
const QString kB = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000002");

// Stands in for the save manager, the transcription and the to-dos.
class FakeLiveStatus : public NoteLiveStatus
{
public:
    QHash<QString, NoteCardSaveState> saves;
    QHash<QString, VoiceMemoTranscribeState> transcriptions;
    QStringList attachRequests;
    mutable QHash<QString, int> reads; // how often each note's save state was asked for

    std::optional<NoteCardSaveState> saveState(const QString &noteId) const override
    {
        ++reads[noteId];
        if (!saves.contains(noteId))
            return std::nullopt;
        return saves.value(noteId);
    }
    VoiceMemoTranscribeState transcribeState(const QString &noteId) const override { return transcriptions.value(noteId); }
    void attachIfOrphanJobExists(const QString &noteId) override { attachRequests.append(noteId); }

    void tick(const QString &noteId, double progress)
    {
        saves[noteId] = {NoteCardSaveStep::uploading, progress};
        emit noteChanged(noteId);
    }
    void saved(const QString &noteId)
    {
        saves.remove(noteId);
        emit noteChanged(noteId);
    }
    void step(const QString &noteId, VoiceMemoTranscribeStep step)
    {
        transcriptions[noteId] = {step, std::nullopt};
        emit noteChanged(noteId);
    }
};

class FakeActions : public NoteCardActions
{
public:
    int sheets = 0;
    int menus = 0;
    NoteCardAction answer = NoteCardAction::none;

    QCoro::Task<NoteCardAction> openActions(QPointer<QObject>, Note) override
    {
        ++sheets;
        co_return answer;
    }
    QCoro::Task<NoteCardAction> showMenuAt(QPointer<QObject>, Note, QPointF) override
    {
        ++menus;
        co_return answer;
    }
};

Note memo(const QString &id)
{
    NoteFields fields;
    fields.id = id;
    fields.title = QStringLiteral("Stand-up");
    fields.originalText = QStringLiteral("We talked about the release.");
    fields.transcriptionStatus = QStringLiteral("awaiting");
    fields.audioDurationSeconds = 65;
    fields.createdAt = Timestamp::fromDateTime(QDateTime(QDate(2024, 6, 3), QTime(9, 5), Qt::LocalTime));
    return Note(std::move(fields));
}

Note summarised(const Note &note)
{
    NoteFields fields = note.fields();
    fields.transcriptionStatus = QStringLiteral("done");
    fields.transcriptionMode = QStringLiteral("summary");
    fields.summary = QStringLiteral("Release on **Friday**.");
    fields.audioStoragePath = QStringLiteral("u/") + note.id() + QStringLiteral(".m4a");
    return Note(std::move(fields));
}

// A scope with fakes for the live state and the actions, and a local audio store in a folder of its own.
struct CardWorld
{
    StoreFixture store;
    test::DeferredDeletes deferredDeletes; // gone after the scope, before the store's folder
    ProviderScope scope;
    FakeLiveStatus *live = nullptr;
    FakeActions *actions = nullptr;

    CardWorld()
    {
        scope.overrideWith(localAudioStoreProvider, [this](ProviderScope &) { return store.makeStore(); });
        scope.overrideWith(noteLiveStatusProvider, [this](ProviderScope &) {
            auto made = std::make_unique<FakeLiveStatus>();
            live = made.get();
            return std::unique_ptr<NoteLiveStatus>(std::move(made));
        });
        scope.overrideWith(noteCardActionsProvider, [this](ProviderScope &) {
            auto made = std::make_unique<FakeActions>();
            actions = made.get();
            return std::unique_ptr<NoteCardActions>(std::move(made));
        });
        scope.read(noteLiveStatusProvider);
        scope.read(noteCardActionsProvider);
    }

    std::unique_ptr<NoteCardModel> card(const Note &note)
    {
        auto model = std::make_unique<NoteCardModel>(scope);
        model->setNote(note);
        return model;
    }
};

} // namespace

class TestNoteCardModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { overridePlatformLocaleForTesting(QLocale(QStringLiteral("en"))); }

    void uploadTickChangesOnlyItsOwnCard()
    {
        // GIVEN two cards of two memos
        CardWorld world;
        auto a = world.card(memo(kA));
        auto b = world.card(memo(kB));
        QSignalSpy aChanged(a.get(), &NoteCardModel::faceChanged);
        QSignalSpy bChanged(b.get(), &NoteCardModel::faceChanged);
        world.live->reads.clear();
        // WHEN the first memo's upload ticks
        world.live->tick(kA, 0.10);
        world.live->tick(kA, 0.20);
        // THEN only its card changed, once per tick, and the other card did not even look
        QCOMPARE(aChanged.count(), 2);
        QCOMPARE(bChanged.count(), 0);
        QCOMPARE(world.live->reads.value(kB), 0);
        QCOMPARE(a->face().statusText, QStringLiteral("Saving… 20%"));
        QCOMPARE(b->face().statusText, QStringLiteral("Voice memo"));
    }

    void memoGoesFromSavingThroughTranscribingToSummary()
    {
        CardWorld world;
        auto card = world.card(memo(kA));
        QCOMPARE(card->face().statusText, QStringLiteral("Voice memo"));
        QCOMPARE(card->face().secondText, QStringLiteral("Transcribe"));
        QCOMPARE(card->face().timeLine, QStringLiteral("1:05 · 9:05 AM"));
        QVERIFY(card->face().localOnly);

        // WHEN the save manager uploads it
        world.live->tick(kA, 0.425);
        // THEN the card shows the progress with no second pill, no preview and no local-only mark
        QCOMPARE(card->face().statusText, QStringLiteral("Saving… 43%"));
        QVERIFY(card->face().statusPulsing);
        QVERIFY(!card->face().hasSecondPill);
        QVERIFY(card->face().preview.isEmpty());
        QVERIFY(!card->face().localOnly);

        // WHEN the save ends and the transcription runs
        world.live->saved(kA);
        world.live->step(kA, VoiceMemoTranscribeStep::transcribing);
        QCOMPARE(card->face().statusText, QStringLiteral("Transcribing…"));
        QVERIFY(card->face().preview.isEmpty());

        // WHEN it is done and the summarised note arrives
        world.live->step(kA, VoiceMemoTranscribeStep::done);
        card->setNote(summarised(memo(kA)));
        QCOMPARE(card->face().statusText, QStringLiteral("Summary"));
        QCOMPARE(card->face().preview, QStringLiteral("Release on Friday."));
        QVERIFY(!card->face().localOnly);
    }

    void pendingSyncMarksTheCard()
    {
        CardWorld world;
        auto a = world.card(memo(kA));
        auto b = world.card(memo(kB));
        world.scope.read(pendingSyncIdsProvider).set({kA});
        QVERIFY(a->face().unsynced);
        QVERIFY(!b->face().unsynced);
        QCOMPARE(a->face().unsyncedText, QStringLiteral("Not synced"));
        world.scope.read(pendingSyncIdsProvider).set({});
        QVERIFY(!a->face().unsynced);
    }

    void localRecordingFeedsTheCardAndAsksForAnOrphanJob()
    {
        // GIVEN a recording on this device whose transcription the device believes runs
        CardWorld world;
        LocalAudioStore &store = world.scope.read(localAudioStoreProvider);
        awaitTask(store.save("audio", kA, 12.4));
        awaitTask(store.setTranscriptStatus(kA, QStringLiteral("processing")));
        // WHEN its card is shown
        auto card = world.card(memo(kA));
        // THEN the card reads the local entry
        QTRY_COMPARE(card->face().statusText, QStringLiteral("Transcribing…"));
        QCOMPARE(card->face().timeLine, QStringLiteral("0:12 · 9:05 AM"));
        // AND asks the transcription to look for the server job after the current frame, not during it
        QTRY_VERIFY(world.live->attachRequests.contains(kA));

        // WHEN the transcription follows the job
        world.live->attachRequests.clear();
        world.live->step(kA, VoiceMemoTranscribeStep::transcribing);
        QTest::qWait(20);
        // THEN the card stops asking
        QVERIFY(world.live->attachRequests.isEmpty());
    }

    void gestures_data()
    {
        QTest::addColumn<bool>("selecting");
        QTest::addColumn<int>("opens");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("menus");

        QTest::newRow("browsing") << false << 1 << 0 << 1 << 1;
        QTest::newRow("selecting") << true << 0 << 1 << 0 << 0;
    }

    void gestures()
    {
        QFETCH(bool, selecting);
        QFETCH(int, opens);
        QFETCH(int, toggles);
        QFETCH(int, sheets);
        QFETCH(int, menus);
        CardWorld world;
        auto card = world.card(memo(kA));
        card->setSelecting(selecting);
        QSignalSpy opened(card.get(), &NoteCardModel::openRequested);
        QSignalSpy toggled(card.get(), &NoteCardModel::selectionToggleRequested);

        card->tap();
        card->openActions(nullptr);
        card->secondaryClick(nullptr, QPointF(10, 10));

        QCOMPARE(opened.count(), opens);
        QCOMPARE(toggled.count(), toggles);
        QTRY_COMPARE(world.actions->sheets, sheets);
        QCOMPARE(world.actions->menus, menus);
    }

    void actionAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("selections");
        QTest::addColumn<int>("opens");
        QTest::newRow("select starts selection") << int(NoteCardAction::select) << 1 << 0;
        QTest::newRow("open opens the note") << int(NoteCardAction::open) << 0 << 1;
        QTest::newRow("none does nothing") << int(NoteCardAction::none) << 0 << 0;
    }

    void actionAnswers()
    {
        QFETCH(int, answer);
        QFETCH(int, selections);
        QFETCH(int, opens);
        CardWorld world;
        auto card = world.card(memo(kA));
        QSignalSpy start(card.get(), &NoteCardModel::startSelectionRequested);
        QSignalSpy opened(card.get(), &NoteCardModel::openRequested);
        world.actions->answer = NoteCardAction(answer);
        card->secondaryClick(nullptr, QPointF(4, 4));
        QTRY_COMPARE(world.actions->menus, 1);
        QTRY_COMPARE(start.count(), selections);
        QTRY_COMPARE(opened.count(), opens);
    }
};

QTEST_GUILESS_MAIN(TestNoteCardModel)
#include "tst_note_card_model.moc"
