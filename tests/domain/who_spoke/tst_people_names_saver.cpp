/*
 * Runs PeopleNamesSaver against RecordedNamingWrites and checks the calls it makes, their order
 * and their contents. A test builds a note and a NamingResult, waits for save to finish, then
 * reads the recorder, which it shares with the saver through a shared_ptr. An empty optional from
 * save means success, and a text means failure. The cases cover a full save, a note without a
 * finished card, a refused write, and a card that changed after the editor opened.
 */
#include "await_task.h"
#include "domain/who_spoke/people_names_saver.h"
#include "recorded_naming_writes.h"

#include <QTest>

using namespace corvella;

namespace {

// The second voice gets a guess object even when secondGuess is empty, so "" stands for a card
// without a suggested name.
QJsonObject editedCard(const QString &secondGuess, bool suggested)
{
    QJsonObject card{{"status", "done"},
                     {"voices", QJsonArray{QJsonObject{{"label", "Voice 1"}, {"ms", 70000}},
                                           QJsonObject{{"label", "Voice 2"}, {"ms", 20000},
                                                       {"guess", QJsonObject{{"name", secondGuess}}}}}},
                     {"model", "v2"}};
    if (suggested)
        card.insert("names_suggested_at", "2026-05-01T10:00:00Z");
    return card;
}

Note editedNote(const QJsonObject &card)
{
    return Note(NoteFields{.id = "n1", .speakers = {NoteSpeaker{"Jon", std::nullopt, "Voice 1"}}, .whoSpoke = card});
}

// Jon renamed John, and both voices are him.
NamingResult johnTwice()
{
    // The last field is the name the person had before: "Jon" beside the new name "John" is what
    // yields the rename sent later.
    const QList<EditorPerson> people{EditorPerson{"p0", "John", "", "Jon"}};
    const VoiceAssignment assignment{{"Voice 1", "p0"}, {"Voice 2", "p0"}};
    return editorResult(people, assignment, QStringList{"Voice 1", "Voice 2"});
}

} // namespace

// What Save in the people editor writes, in which order, and what stays when a write is refused.
class TestPeopleNamesSaver : public QObject
{
    Q_OBJECT

private slots:
    void writesSpeakersCardListRenamesThenReadsBack()
    {
        auto writes = std::make_shared<RecordedNamingWrites>();
        PeopleNamesSaver saver(writes);
        const Note note = editedNote(editedCard("", false));
        const std::optional<QString> failure = awaitTask(saver.save(note, whoSpokeOf(note), johnTwice(), 2));
        QVERIFY(!failure);
        // The rename and the read-back come last, after both writes have gone through and the note
        // is published.
        QCOMPARE(writes->calls, (QStringList{"speakers", "card", "who_spoke_named", "publish", "renames", "refresh"}));
        QCOMPARE(writes->speakersWritten.size(), 2);
        const QJsonArray voices = writes->cardWritten.value("voices").toArray();
        // Both voices belong to p0, so the first stays as it is and the second points to it by
        // label.
        QVERIFY(voices.at(0)["merged_into"].isNull());
        QCOMPARE(voices.at(1)["merged_into"].toString(), QStringLiteral("Voice 1"));
        // The editor does not handle this key; it must survive because the whole card is written
        // back.
        QCOMPARE(writes->cardWritten.value("model").toString(), QStringLiteral("v2"));
        QCOMPARE(writes->renamesSent, (QJsonArray{QJsonObject{{"from", "Jon"}, {"to", "John"}}}));
        // Both voices count as named although they share one person.
        QCOMPARE(writes->events.first(), (QVariantMap{{"voices", 2}, {"named", 2}}));
        // The list shows the note as the card write answered it.
        QCOMPARE(writes->published.first().title(), QStringLiteral("as written"));
    }

    void withoutACardOnlyTheSpeakersAreWritten()
    {
        auto writes = std::make_shared<RecordedNamingWrites>();
        PeopleNamesSaver saver(writes);
        const Note note = editedNote(QJsonObject{{"status", "running"}});
        // The former name is empty, so there is nothing to rename, and "renames" is missing from
        // the expected calls.
        const NamingResult result = editorResult(QList<EditorPerson>{EditorPerson{"n0", "Aung", "Guest", ""}}, VoiceAssignment{}, QStringList{});
        QVERIFY(!awaitTask(saver.save(note, std::nullopt, result, 0)));
        QCOMPARE(writes->calls, (QStringList{"speakers", "publish", "refresh"}));
        QVERIFY(writes->events.isEmpty());
        // The list shows the note with its new speakers.
        QCOMPARE(writes->published.first().speakers().size(), 1);
        // The speakers write answers with no note here, so the published one must carry the new
        // speakers from the result.
        QCOMPARE(writes->published.first().speakers().first().role, std::optional<QString>("Guest"));
    }

    void aRefusalEndsTheSaveAndKeepsWhatWasWritten_data()
    {
        QTest::addColumn<bool>("refuseSpeakers");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("speakers refused") << true << QStringList{"speakers"};
        QTest::newRow("card refused after the speakers") << false << QStringList{"speakers", "card"};
    }

    void aRefusalEndsTheSaveAndKeepsWhatWasWritten()
    {
        QFETCH(bool, refuseSpeakers);
        auto writes = std::make_shared<RecordedNamingWrites>();
        writes->refuseSpeakers = refuseSpeakers;
        // Exactly one of the two writes is refused in each row.
        writes->refuseCard = !refuseSpeakers;
        PeopleNamesSaver saver(writes);
        const Note note = editedNote(editedCard("", false));
        const std::optional<QString> failure = awaitTask(saver.save(note, whoSpokeOf(note), johnTwice(), 2));
        QVERIFY(failure && !failure->isEmpty());
        QTEST(writes->calls, "calls");
        // When the card is refused, the speakers already written stay; nothing is rolled back.
        QCOMPARE(writes->speakersWritten.isEmpty(), refuseSpeakers);
        // A failed save must not put a changed note in the list, even when its speakers were
        // written.
        QVERIFY(writes->published.isEmpty());
    }

    void guessesStoredSinceOpeningSurvive()
    {
        // GIVEN an editor opened before the names were suggested, and the list since reloaded with them
        auto writes = std::make_shared<RecordedNamingWrites>();
        const Note opened = editedNote(editedCard("", false));
        // The recorder returns this note from loaded(), while save is handed the older one, so the
        // two cards disagree about the guess and the suggestion time.
        writes->listed = editedNote(editedCard("Hla", true));
        PeopleNamesSaver saver(writes);

        // WHEN the editor saves
        QVERIFY(!awaitTask(saver.save(opened, whoSpokeOf(opened), johnTwice(), 2)));

        // THEN the card written is the newer one, with the editor's merges
        QCOMPARE(writes->cardWritten.value("names_suggested_at").toString(), QStringLiteral("2026-05-01T10:00:00Z"));
        const QJsonArray voices = writes->cardWritten.value("voices").toArray();
        // The guess comes from the listed card and the merge below from the editor, so neither
        // side overwrites the other.
        QCOMPARE(voices.at(1)["guess"]["name"].toString(), QStringLiteral("Hla"));
        QCOMPARE(voices.at(1)["merged_into"].toString(), QStringLiteral("Voice 1"));
    }
};

QTEST_GUILESS_MAIN(TestPeopleNamesSaver)
#include "tst_people_names_saver.moc"
