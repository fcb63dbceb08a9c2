/*
 * Tests PeopleEditorModel, which pairs the voices of a note with its people. Most tests hand the
 * editor a note with setNote and read the people, assignments and left-out marks back at once,
 * without a scope. Saving and playing a sample reach providers, so those tests also build a
 * NotesWorld and go through attach. There RecordingSamples takes the player's place and writes its
 * calls to m_calls, while the save test puts SlowPeopleWrites under a PeopleNamesSaver to hold a
 * save open long enough to press things during it.
 */
#include "core/l10n/current_app_locale.h"
#include "domain/who_spoke/app_voice_naming_writes.h"
#include "domain/who_spoke/voice_sample_player.h"
#include "features/who_spoke/qml/people_editor_model.h"
#include "who_spoke_notes_world.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace corvella;

// Both types are columns of theStart_data, and test data travels through Qt's meta-type system.
// The macro has to stand outside any namespace and before the types are first used that way.
Q_DECLARE_METATYPE(std::optional<QJsonObject>)
Q_DECLARE_METATYPE(QList<corvella::NoteSpeaker>)

namespace {

// The note's player as the editor drives it: what it was asked to do, in order.
class RecordingSamples final : public VoiceSamplePlayer
{
public:
    // The list is borrowed, so it has to outlive the player. It belongs to the test object, which
    // outlives each test's scope.
    explicit RecordingSamples(QStringList *calls) : m_calls(calls) { }
    // Each call becomes one string, such as "play n1 1000", so a single list comparison checks the
    // calls, their arguments and their order.
    void playFrom(Note note, qint64 startMs) override { m_calls->append("play " + note.id() + " " + QString::number(startMs)); }
    void pause(QString noteId) override { m_calls->append("pause " + noteId); }

private:
    QStringList *m_calls;
};

// The note's columns as Save reaches them: each speakers write a moment long and counted, refused when the test
// says so; the card write is refused when the test says so.
class SlowPeopleWrites final : public VoiceNamingWrites
{
public:
    bool refuseCard = false;
    int speakerWrites = 0;
    // Holds only the latest write; speakerWrites tells whether there were more.
    QJsonArray speakersWritten;

    QCoro::Task<std::optional<Note>> writeSpeakers(QString, QJsonArray speakers) override
    {
        // Counted before the wait, so a second save would show up even while its write is still
        // pending.
        ++speakerWrites;
        speakersWritten = speakers;
        // This suspension returns control to the test with the save still running, which makes the
        // second press and the ignored chip possible.
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Note>> writeCard(QString, QJsonObject) override
    {
        // Only the card can be refused, and the speakers write still goes through, so its count
        // and content are the same in both rows of the save test.
        if (refuseCard)
            throw std::runtime_error("permission denied");
        co_return std::nullopt;
    }
    std::optional<Note> loaded(QString) override { return std::nullopt; }
    void publish(const Note &) override { }
    void track(QString, QVariantMap) override { }
    QCoro::Task<> applyRenames(QString, QJsonArray) override { co_return; }
    QCoro::Task<> refresh(QString) override { co_return; }
};

// Gives the first person with exactly this name, or an empty string, which the tests also use to
// check that someone is gone.
QString idOf(const PeopleEditorModel &editor, const QString &name)
{
    for (const EditorPerson &person : editor.editorPeople()) {
        if (person.name == name)
            return person.id;
    }
    return {};
}

// Aye already holds Voice 1 and Mya holds no voice, so Voice 2 of the two-voice card starts free
// for the tests to assign.
const QList<NoteSpeaker> kAyeAndMya{NoteSpeaker{"Aye", "Host", "Voice 1"}, NoteSpeaker{"Mya", std::nullopt, std::nullopt}};

} // namespace

// The people editor's start, its chips and people, and the sample player.
class TestPeopleEditorModel : public QObject
{
    Q_OBJECT

    QStringList m_calls;

    // The override goes in before the editor is completed, so the editor cannot pick up another
    // player first.
    void attach(NotesWorld &world, PeopleEditorModel &editor)
    {
        world.scope.overrideWith(voiceSamplePlayerProvider, [this](ProviderScope &) { return std::make_unique<RecordingSamples>(&m_calls); });
        world.complete(editor);
    }

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }
    // The list is shared by all tests, and the expected lists start from an empty one.
    void init() { m_calls.clear(); }

    void theStart_data()
    {
        QTest::addColumn<std::optional<QJsonObject>>("card");
        QTest::addColumn<QList<NoteSpeaker>>("speakers");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("hasCard");
        // An id tells where a person came from: "n" and a number for one made in the editor, "p"
        // and a position for a saved speaker, "g:" and a label for a card's guess.
        QTest::newRow("no card, no speakers: one blank person") << std::optional<QJsonObject>() << QList<NoteSpeaker>{} << QStringList{"n0"} << false;
        QTest::newRow("a running card is no card") << std::optional<QJsonObject>(twoVoiceCard("running")) << QList<NoteSpeaker>{} << QStringList{"n0"} << false;
        // Saved speakers win over the guess: the card has one for Voice 2, yet no "g:" person is
        // added.
        QTest::newRow("speakers and a guess") << std::optional<QJsonObject>(twoVoiceCard("done")) << kAyeAndMya << QStringList{"p0", "p1"} << true;
        QTest::newRow("a done card without speakers starts with its guess") << std::optional<QJsonObject>(twoVoiceCard("done")) << QList<NoteSpeaker>{} << QStringList{"g:Voice 2"} << true;
    }
    void theStart()
    {
        QFETCH(std::optional<QJsonObject>, card);
        QFETCH(QList<NoteSpeaker>, speakers);
        PeopleEditorModel editor;
        editor.setNote(QVariant::fromValue(worldNote("n1", card, speakers)));
        QStringList ids;
        for (const EditorPerson &person : editor.editorPeople())
            ids.append(person.id);
        QTEST(ids, "ids");
        QTEST(editor.hasCard(), "hasCard");
    }

    void scrollsToTheVoicesOnlyWhenAskedTo_data()
    {
        QTest::addColumn<bool>("voicesFirst");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("scrolls");
        QTest::newRow("from the who-spoke sheet") << true << "done" << 1;
        QTest::newRow("from elsewhere") << false << "done" << 0;
        QTest::newRow("no voices to scroll to") << true << "running" << 0;
    }
    void scrollsToTheVoicesOnlyWhenAskedTo()
    {
        QFETCH(bool, voicesFirst);
        QFETCH(QString, status);
        PeopleEditorModel editor;
        QSignalSpy scrolled(&editor, &PeopleEditorModel::scrollToVoices);
        // Set by name through the property system, as a QML binding would set it, and before the
        // component is complete.
        editor.setProperty("voicesFirst", voicesFirst);
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard(status), kAyeAndMya)));
        editor.componentComplete();
        // Looks once 100 ms before the delay is over, when nothing may have scrolled, and again
        // about 150 ms after it.
        QTest::qWait(PeopleEditorModel::kScrollDelayMs - 100);
        QCOMPARE(scrolled.size(), 0);
        QTest::qWait(250);
        QTEST(int(scrolled.size()), "scrolls");
    }

    void chipsAssignUnassignAndLeaveOut()
    {
        PeopleEditorModel editor;
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"), kAyeAndMya)));
        const QString aye = idOf(editor, "Aye");
        // The starting assignment comes from the label saved with the speaker: Aye was stored with
        // Voice 1.
        QCOMPARE(editor.assignment().value("Voice 1"), aye);
        // The voice's own chip leaves it unassigned.
        editor.tapPerson("Voice 1", aye);
        QCOMPARE(editor.assignment().value("Voice 1"), QString());
        // "Leave out" only on a voice under a minute; twice leaves it unassigned and unmarked.
        editor.toggleLeftOut("Voice 1");
        QVERIFY(!editor.leftOut().contains("Voice 1"));
        editor.tapPerson("Voice 2", aye);
        editor.toggleLeftOut("Voice 2");
        QVERIFY(editor.leftOut().contains("Voice 2"));
        // Leaving the voice out also takes it from Aye, who was given it just above. Taking the
        // mark off again does not give it back.
        QCOMPARE(editor.assignment().value("Voice 2"), QString());
        editor.toggleLeftOut("Voice 2");
        QVERIFY(!editor.leftOut().contains("Voice 2"));
        QCOMPARE(editor.assignment().value("Voice 2"), QString());
        const QVariantList voices = editor.voices();
        // This flag says whether the choice is offered, and not whether it is taken: Voice 2 has
        // it although its mark was just removed.
        QCOMPARE(voices.at(0).toMap().value("leaveOut").toBool(), false);
        QCOMPARE(voices.at(1).toMap().value("leaveOut").toBool(), true);
    }

    void aSecondVoiceOfOnePersonSaysWhoItIsTheSameAs()
    {
        PeopleEditorModel editor;
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"), kAyeAndMya)));
        // Aye holds Voice 1 from the note. Only the later of the two voices gets the remark, and
        // it names the earlier one.
        editor.tapPerson("Voice 2", idOf(editor, "Aye"));
        QCOMPARE(editor.voices().at(1).toMap().value("sameAs").toString(), QStringLiteral("Same person as Voice 1"));
        QCOMPARE(editor.voices().at(0).toMap().value("sameAs").toString(), QString());
    }

    void aNewPersonReusesTheOneWithThatName()
    {
        PeopleEditorModel editor;
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"), kAyeAndMya)));
        // The mark is set first so that the test can see an assignment clear it.
        editor.toggleLeftOut("Voice 2");
        const qsizetype before = editor.editorPeople().size();
        // WHEN the dialog answers an existing name with spaces around it
        editor.newPerson("Voice 2", "  Aye ");
        // THEN that person takes the voice, and the mark goes
        QCOMPARE(editor.editorPeople().size(), before);
        QCOMPARE(editor.assignment().value("Voice 2"), idOf(editor, "Aye"));
        QVERIFY(!editor.leftOut().contains("Voice 2"));
        // AND a new name adds a person of the editor's own
        editor.newPerson("Voice 2", "Ko Ko");
        // The people from the note are p0 and p1, so the editor's own numbering still starts at 0.
        QCOMPARE(editor.assignment().value("Voice 2"), QStringLiteral("n0"));
        QCOMPARE(idOf(editor, "Ko Ko"), QStringLiteral("n0"));
        // AND a blank answer changes nothing
        editor.newPerson("Voice 2", "   ");
        QCOMPARE(editor.assignment().value("Voice 2"), QStringLiteral("n0"));
    }

    void removingAPersonUnassignsAllItsVoices()
    {
        PeopleEditorModel editor;
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"), kAyeAndMya)));
        const QString aye = idOf(editor, "Aye");
        // Aye now holds both voices, so removal has to clear two assignments; one left behind
        // would point to a person who no longer exists.
        editor.tapPerson("Voice 2", aye);
        editor.removePerson(aye);
        QCOMPARE(idOf(editor, "Aye"), QString());
        QCOMPARE(editor.assignment().value("Voice 1"), QString());
        QCOMPARE(editor.assignment().value("Voice 2"), QString());
    }

    void saveRunsOnceAndARefusalKeepsTheEdits_data()
    {
        QTest::addColumn<bool>("refuseCard");
        QTest::newRow("saved") << false;
        QTest::newRow("card refused") << true;
    }

    void saveRunsOnceAndARefusalKeepsTheEdits()
    {
        QFETCH(bool, refuseCard);
        // GIVEN an editor whose second voice was given to Aye, over writes that take a moment
        NotesWorld world({});
        // Shared between the test and the saver, so the counters can still be read here after the
        // save.
        auto writes = std::make_shared<SlowPeopleWrites>();
        writes->refuseCard = refuseCard;
        world.scope.overrideWith(peopleNamesSaverProvider, [writes](ProviderScope &) {
            return std::make_unique<PeopleNamesSaver>(writes);
        });
        PeopleEditorModel editor;
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"), kAyeAndMya)));
        attach(world, editor);
        editor.tapPerson("Voice 2", idOf(editor, "Aye"));
        QSignalSpy saved(&editor, &PeopleEditorModel::saved);

        // WHEN Save is pressed twice before the first save ends
        editor.save(nullptr);
        // The first save is still waiting in its speakers write, so this call has to be dropped.
        // Otherwise speakerWrites would reach 2.
        editor.save(nullptr);

        // THEN one save runs, with every chip ignored meanwhile
        QVERIFY(editor.saving());
        // An empty person would take Voice 2 from Aye if the tap were accepted.
        editor.tapPerson("Voice 2", QString());
        QCOMPARE(editor.assignment().value("Voice 2"), idOf(editor, "Aye"));
        // A refusal sends no saved signal, so its end can be seen only from saving() turning
        // false.
        if (refuseCard)
            QTRY_VERIFY(!editor.saving());
        else
            QTRY_COMPARE(saved.size(), 1);
        QCOMPARE(writes->speakerWrites, 1);
        // Two people make three entries, because Aye now has two voices and Mya is kept without
        // one.
        QCOMPARE(writes->speakersWritten.size(), 3);
        // AND a refusal gives the editor back with its edits, a success closes it
        QCOMPARE(saved.size(), refuseCard ? 0 : 1);
        QCOMPARE(editor.assignment().value("Voice 2"), idOf(editor, "Aye"));
    }

    void labelsAreSavedInCardOrderThenTheSpeakersOthers()
    {
        PeopleEditorModel editor;
        // Voice 7 is not on the card and Voice 2 is on both sides. The card's labels come first,
        // Voice 2 is listed once, and Voice 7 follows although its speaker stands first.
        const QList<NoteSpeaker> speakers{NoteSpeaker{"Aye", std::nullopt, "Voice 7"}, NoteSpeaker{"Mya", std::nullopt, "Voice 2"}};
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"), speakers)));
        QCOMPARE(editor.labelOrder(), (QStringList{"Voice 1", "Voice 2", "Voice 7"}));
    }

    void namesAndRolesAreWrittenIntoThePeople()
    {
        PeopleEditorModel editor;
        editor.setNote(QVariant::fromValue(worldNote("n1", std::nullopt)));
        QSignalSpy voices(&editor, &PeopleEditorModel::voicesChanged);
        editor.setName("n0", "Su");
        editor.setRole("n0", "Chair");
        QCOMPARE(editor.editorPeople().at(0), (EditorPerson{"n0", "Su", "Chair", {}}));
        // The two edits send one voicesChanged between them.
        QCOMPARE(voices.size(), 1);
        // This is the id of a second person, after n0; that it reads like the note's id is chance.
        QCOMPARE(editor.addPerson(), QStringLiteral("n1"));
    }

    void aShortSamplePlaysASecondAndASecondTapPausesAtOnce()
    {
        NotesWorld world({});
        PeopleEditorModel editor;
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"), kAyeAndMya)));
        attach(world, editor);
        // WHEN the 400 ms sample of Voice 1 is played
        editor.play("Voice 1");
        QCOMPARE(m_calls, QStringList{"play n1 1000"});
        QCOMPARE(editor.playing(), QStringLiteral("Voice 1"));
        // findChild returns the first QTimer it meets among the editor's children, so another
        // timer there could be found in its place.
        QTimer *sample = editor.findChild<QTimer *>();
        QVERIFY(sample && sample->isActive());
        // THEN it lasts a second
        QCOMPARE(sample->interval(), PeopleEditorModel::kShortestSampleMs);
        // AND a second tap pauses at once
        editor.play("Voice 1");
        // The same voice tapped again stops instead of restarting. The timer has to stop as well,
        // or its later timeout could act on a sample that is already over.
        QCOMPARE(m_calls, (QStringList{"play n1 1000", "pause n1"}));
        QCOMPARE(editor.playing(), QString());
        QVERIFY(!sample->isActive());
        // AND a longer sample runs its length, then pauses by itself
        editor.play("Voice 2");
        QCOMPARE(sample->interval(), 5000);
        // Restarts the same timer with 1 ms, so the end of the sample is reached by its normal
        // path without waiting 5 seconds.
        sample->start(1);
        QTRY_COMPARE(editor.playing(), QString());
        QCOMPARE(m_calls.last(), QStringLiteral("pause n1"));
    }

    void closingWhileASamplePlaysPausesThePlayer()
    {
        NotesWorld world({});
        PeopleEditorModel editor;
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"), kAyeAndMya)));
        attach(world, editor);
        editor.play("Voice 2");
        editor.close();
        // Closing has to pause the sample by itself, since the timer that would have done so is
        // still running.
        QCOMPARE(m_calls, (QStringList{"play n1 9000", "pause n1"}));
    }

    void aNoteWithoutItsRecordingPlaysNothing()
    {
        NotesWorld world({});
        PeopleEditorModel editor;
        // The last argument leaves the note without a recording, although its card still lists
        // both voices.
        editor.setNote(QVariant::fromValue(worldNote("n1", twoVoiceCard("done"), kAyeAndMya, std::nullopt)));
        attach(world, editor);
        QVERIFY(!editor.canPlay());
        // play is called directly, past any disabled button, so the model itself has to refuse.
        editor.play("Voice 1");
        QVERIFY(m_calls.isEmpty());
    }
};

QTEST_MAIN(TestPeopleEditorModel)
#include "tst_people_editor_model.moc"
