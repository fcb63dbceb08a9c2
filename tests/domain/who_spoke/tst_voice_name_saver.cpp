/*
 * Saves a confirmed voice name through VoiceNameSaver against a recorder that logs each write by
 * name and can be told to refuse one. Each test builds a note with a stored card, hands the saver
 * that note, the card read from it, a label and a name, and waits for the result. The expected
 * order is speakers, card, publish, event, and a refused write ends the chain there.
 */
#include "await_task.h"
#include "domain/who_spoke/voice_name_saver.h"
#include "recorded_naming_writes.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// The second voice gets a guess object even for an empty name, and names_suggested_at is absent
// unless asked for, so one helper gives the card from before and after the suggestions came.
QJsonObject storedCard(const QString &guess, bool suggested)
{
    QJsonObject card{{"status", "done"},
                     {"voices", QJsonArray{QJsonObject{{"label", "Voice 1"}, {"ms", 4000}},
                                           QJsonObject{{"label", "Voice 2"}, {"ms", 3000},
                                                       {"guess", QJsonObject{{"name", guess}}}}}},
                     {"total_ms", 7000}};
    if (suggested)
        card.insert("names_suggested_at", "2026-05-01T10:00:00Z");
    return card;
}

Note noteWithCard(const QJsonObject &card)
{
    return Note(NoteFields{.id = "n1", .speakers = {NoteSpeaker{"Mya", std::nullopt, "Voice 1"}}, .whoSpoke = card});
}

} // namespace

class TestVoiceNameSaver : public QObject
{
    Q_OBJECT

private slots:
    void savesSpeakersThenCardThenTheList()
    {
        auto writes = std::make_shared<RecordedNamingWrites>();
        VoiceNameSaver saver(writes);
        const Note note = noteWithCard(storedCard("Aung", false));
        QVERIFY(awaitTask(saver.save(note, *whoSpokeOf(note), "Voice 2", "Aung")));
        QCOMPARE(writes->calls, (QStringList{"speakers", "card", "publish", "who_spoke_named"}));
        // The list is written whole: Mya, who already has Voice 1, and the newly confirmed Aung.
        QCOMPARE(writes->speakersWritten.size(), 2);
        QCOMPARE(writes->published.first().title(), QStringLiteral("as written"));
        QCOMPARE(writes->events.first().value("voices").toInt(), 2);
        QCOMPARE(writes->events.first().value("named").toInt(), 1);
        QCOMPARE(writes->events.first().value("from").toString(), QStringLiteral("transcript"));
    }

    void refusedSpeakersWriteNothingElse()
    {
        auto writes = std::make_shared<RecordedNamingWrites>();
        writes->refuseSpeakers = true;
        VoiceNameSaver saver(writes);
        const Note note = noteWithCard(storedCard("Aung", false));
        QVERIFY(!awaitTask(saver.save(note, *whoSpokeOf(note), "Voice 2", "Aung")));
        QCOMPARE(writes->calls, QStringList{"speakers"});
    }

    void aRefusedCardKeepsTheSpeakers()
    {
        auto writes = std::make_shared<RecordedNamingWrites>();
        writes->refuseCard = true;
        VoiceNameSaver saver(writes);
        const Note note = noteWithCard(storedCard("Aung", false));
        QVERIFY(!awaitTask(saver.save(note, *whoSpokeOf(note), "Voice 2", "Aung")));
        QCOMPARE(writes->calls, (QStringList{"speakers", "card"}));
        // A refused card leaves the earlier speakers write in place: no third call takes it back,
        // and nothing is published.
        QVERIFY(!writes->speakersWritten.isEmpty());
        QVERIFY(writes->published.isEmpty());
    }

    void aGuessStoredAfterOpeningSurvives()
    {
        // GIVEN a sheet opened on a card without suggestions, and the list since reloaded with them
        auto writes = std::make_shared<RecordedNamingWrites>();
        const Note opened = noteWithCard(storedCard("", false));
        // The listed note is newer than the opened one. Writing back the card the sheet was opened
        // with would blank Hla and lose the suggestion time, so what is written has to build on
        // the listed card.
        writes->listed = noteWithCard(storedCard("Hla", true));
        VoiceNameSaver saver(writes);

        // WHEN the first voice is confirmed
        QVERIFY(awaitTask(saver.save(opened, *whoSpokeOf(opened), "Voice 1", "Mya")));

        // THEN the card written keeps the newer guess and the time names were suggested
        QCOMPARE(writes->cardWritten.value("names_suggested_at").toString(), QStringLiteral("2026-05-01T10:00:00Z"));
        const QJsonArray voices = writes->cardWritten.value("voices").toArray();
        QCOMPARE(voices.at(1)["guess"]["name"].toString(), QStringLiteral("Hla"));
    }
};

QTEST_GUILESS_MAIN(TestVoiceNameSaver)
#include "tst_voice_name_saver.moc"
