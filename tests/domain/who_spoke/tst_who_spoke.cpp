#include "domain/who_spoke/who_spoke.h"
#include "../../features/notes/body/note_samples.h"

#include <QTest>

using namespace corvella;
using namespace corvella::testing;

class TestWhoSpoke : public QObject
{
    Q_OBJECT

private slots:
    void readsStoredCard()
    {
        const QJsonArray voices{voiceJson(" Voice 1 ", 1000, " Aye "), QJsonObject{{"label", "  "}}, 5,
                                voiceJson("Voice 2", 2000, "   ")};
        Note note(NoteFields{.id = "n1", .whoSpoke = whoSpokeJson("done", voices)});
        const std::optional<WhoSpokeCard> card = whoSpokeOf(note);
        QVERIFY(card);
        QVERIFY(card->done());
        QCOMPARE(card->voices.size(), 2);
        QCOMPARE(card->voices.at(0).label, "Voice 1");
        QCOMPARE(card->voices.at(0).guessName, std::optional<QString>("Aye"));
        QCOMPARE(card->voices.at(1).guessName, std::nullopt);
        QVERIFY(!whoSpokeOf(Note(NoteFields{.id = "n2"})));
    }

    void turnSpeaker_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("label");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("own name wins") << QVariant(" Mya ") << QVariant("Voice 1") << QVariant("Mya");
        QTest::newRow("name given to the label") << QVariant() << QVariant(" Voice 1 ") << QVariant("Aung");
        QTest::newRow("blank name given: the label") << QVariant() << QVariant("Voice 3") << QVariant("Voice 3");
        QTest::newRow("unnamed label") << QVariant() << QVariant("Voice 9") << QVariant("Voice 9");
        QTest::newRow("blank label") << QVariant("  ") << QVariant("  ") << QVariant();
        QTest::newRow("nothing") << QVariant() << QVariant() << QVariant();
    }
    void turnSpeaker()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, label);
        QFETCH(QVariant, expected);
        const QList<NoteSpeaker> speakers{speaker("Aung", "Voice 1"), speaker("Kyaw", "Voice 1"),
                                          speaker("   ", "Voice 3")};
        auto optional = [](const QVariant &v) { return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt; };
        const NoteSegment s = segment(0, std::nullopt, optional(label), "text", optional(name));
        QCOMPARE(corvella::turnSpeaker(s, speakers), optional(expected));
    }

    void voiceNumber_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("number");
        QTest::newRow("plain") << "Voice 2" << "2";
        QTest::newRow("padded by spaces") << "  Voice 2 " << "2";
        QTest::newRow("leading zero kept") << "Voice 02" << "02";
        QTest::newRow("letters after") << "Voice 2a" << "";
        QTest::newRow("lower case") << "voice 2" << "";
        QTest::newRow("two spaces") << "Voice  2" << "";
        QTest::newRow("a name") << "Mya" << "";
    }
    void voiceNumber()
    {
        QFETCH(QString, label);
        QFETCH(QString, number);
        QCOMPARE(corvella::voiceNumber(label).value_or(QString()), number);
    }

    void hasVoiceTurns_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("turns");
        QTest::newRow("two voices") << QStringList{"Voice 1", "", "Voice 2"} << true;
        QTest::newRow("one voice throughout") << QStringList{"Voice 1", "Voice 1"} << false;
        QTest::newRow("one labelled among unlabelled") << QStringList{"", "Voice 1", ""} << false;
        QTest::newRow("labels are not trimmed") << QStringList{"Voice 1", "Voice 1 "} << true;
        QTest::newRow("none") << QStringList{} << false;
    }
    void hasVoiceTurns()
    {
        QFETCH(QStringList, labels);
        QFETCH(bool, turns);
        QList<NoteSegment> segments;
        for (const QString &label : labels)
            segments.append(segment(0, std::nullopt, label.isEmpty() ? std::nullopt : std::optional(label), "t"));
        QCOMPARE(corvella::hasVoiceTurns(segments), turns);
    }

    void personRowsGroupNamedVoicesAndSortByTime()
    {
        const QJsonArray voices{voiceJson("Voice 1", 30000, "Aye"), voiceJson("Voice 2", 50000),
                                voiceJson("Voice 3", 40000), voiceJson("Voice 4", 61000, "Zaw")};
        const WhoSpokeCard card = *WhoSpokeCard::fromJson(whoSpokeJson("done", voices));
        // Voices 2 and 3 are one person: 90 s together, so the row comes first and keeps voice 2's colour.
        const QList<PersonRow> rows = personRows(card, {speaker("Mya", "Voice 2"), speaker("Mya", "Voice 3")});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).name, "Mya");
        QCOMPARE(rows.at(0).labels, (QStringList{"Voice 2", "Voice 3"}));
        QCOMPARE(rows.at(0).colorSlot, 1);
        QCOMPARE(rows.at(0).ms, 90000);
        QCOMPARE(rows.at(0).guess, std::nullopt);
        QCOMPARE(rows.at(1).labels, QStringList{"Voice 4"});
        QCOMPARE(rows.at(1).guess, std::optional<QString>("Zaw"));
        QCOMPARE(rows.at(2).labels, QStringList{"Voice 1"});
        QCOMPARE(rows.at(2).colorSlot, 0);
    }

    void speakersCopyText()
    {
        const QList<NoteSegment> segments{segment(5000, 6000, "Voice 1", "Hello."),
                                          segment(3599999, std::nullopt, std::nullopt, "Late."),
                                          segment(3600000, std::nullopt, "Voice 2", "Later.")};
        QCOMPARE(corvella::speakersCopyText(segments, {speaker("Aung", "Voice 1")}),
                 "0:05  Aung\nHello.\n\n59:59  \nLate.\n\n60:00  Voice 2\nLater.");
    }
};

QTEST_GUILESS_MAIN(TestWhoSpoke)
#include "tst_who_spoke.moc"
