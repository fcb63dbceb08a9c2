/*
 * Checks how a stored card is read into WhoSpokeCard and how its voices, the note's speakers and
 * the transcript segments combine into what is shown. Reading is lenient: bad voices and timeline
 * entries are dropped one by one, and a card is refused when it is not a map or has no text
 * status. The name of a turn, the rows per person and the copied text then put a speaker's name in
 * place of the voice label it is tied to, while the quote for a voice goes by labels alone.
 */
#include "domain/who_spoke/who_spoke.h"
#include "../../features/notes/body/note_samples.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;
using namespace corvella::testing;

namespace {

QJsonValue parsedJson(const QByteArray &text)
{
    // The brackets let a row hold any JSON value, also one that QJsonDocument might not take at
    // the top level, and hand it on as a QJsonValue. Text that does not parse gives an undefined
    // value.
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]");
    return document.array().at(0);
}

QString timelineText(const QList<WhoSpokeStretch> &timeline)
{
    QStringList parts;
    for (const WhoSpokeStretch &stretch : timeline)
        parts << QStringLiteral("%1-%2@%3").arg(stretch.startMs).arg(stretch.endMs).arg(stretch.voice);
    return parts.join(QLatin1Char(';'));
}

QString voicesText(const QList<WhoSpokeVoice> &voices)
{
    QStringList parts;
    for (const WhoSpokeVoice &voice : voices)
        parts << voice.label + QLatin1Char('/') + voice.guessName.value_or(QStringLiteral("-")) + QLatin1Char('/')
                     + voice.mergedInto.value_or(QStringLiteral("-"));
    return parts.join(QLatin1Char(';'));
}

} // namespace

class TestWhoSpoke : public QObject
{
    Q_OBJECT

private slots:
    void readsStoredCard()
    {
        // Two of the four entries survive: the blank label and the bare 5 are dropped. Label and
        // guess are trimmed, and a guess of spaces reads as no guess.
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

    void fromJson_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("card");
        // active covers queued and done alike, and is false for failed and for an empty status; it
        // does not mean that work is still going on.
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("voices");
        QTest::addColumn<QString>("timeline");
        QTest::addColumn<qint64>("totalMs");
        QTest::newRow("status only") << QByteArray(R"({"status": "queued"})") << true << true << "" << "" << 0LL;
        // Fractions are cut off, not rounded: 9000.7 reads as 9000.
        QTest::newRow("failed is not active") << QByteArray(R"({"status": "failed", "total_ms": 9000.7})") << true << false
                                              << "" << "" << 9000LL;
        QTest::newRow("empty status is not active") << QByteArray(R"({"status": ""})") << true << false << "" << "" << 0LL;
        // A card needs a status that is text. Where no card is expected, the columns after it are
        // fillers that the test does not look at.
        QTest::newRow("status not text") << QByteArray(R"({"status": 3, "voices": []})") << false << false << "" << ""
                                         << 0LL;
        QTest::newRow("no status") << QByteArray(R"({"voices": []})") << false << false << "" << "" << 0LL;
        QTest::newRow("not a map") << QByteArray(R"(["done"])") << false << false << "" << "" << 0LL;
        QTest::newRow("padded label, dropped entries")
            << QByteArray(R"({"status": "done", "voices": [{"label": " Voice 2 "}, {"label": "  "}, {"ms": 4}, 7,
                           {"label": 5}]})")
            << true << true << "Voice 2/-/-" << "" << 0LL;
        QTest::newRow("voices not a list") << QByteArray(R"({"status": "done", "voices": {"label": "Voice 1"}})") << true
                                           << true << "" << "" << 0LL;
        // An entry needs at least three items and each item must be a number. [1, 2] is too short
        // and the "x" in fourth place spoils its entry, while the 9 in fourth place is ignored.
        // 1000.9 is cut to 1000.
        QTest::newRow("bad timeline entries")
            << QByteArray(R"({"status": "done", "timeline": [[1, 2], [1000.9, 2500, 1], ["a", 1, 2], [1, 2, 3, "x"],
                           "x", [0, 500, 0, 9]]})")
            << true << true << "" << "1000-2500@1;0-500@0" << 0LL;
        // A guess counts when it is a map with a name: the one with confidence alone and the bare
        // text "Ko" both read as none.
        QTest::newRow("nameless guess, merge as stored")
            << QByteArray(R"({"status": "done", "voices": [{"label": "Voice 1", "guess": {"confidence": "low"}},
                           {"label": "Voice 2", "guess": {"name": " Hla "}, "merged_into": "Voice 1"},
                           {"label": "Voice 3", "guess": "Ko", "merged_into": null}]})")
            << true << true << "Voice 1/-/-;Voice 2/Hla/Voice 1;Voice 3/-/-" << "" << 0LL;
    }

    void fromJson()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, card);
        const std::optional<WhoSpokeCard> read = WhoSpokeCard::fromJson(parsedJson(stored));
        QCOMPARE(read.has_value(), card);
        if (!read)
            return;
        QTEST(read->active(), "active");
        QTEST(voicesText(read->voices), "voices");
        QTEST(timelineText(read->timeline), "timeline");
        QTEST(read->totalMs, "totalMs");
        // The whole stored map is kept for writers.
        QCOMPARE(QJsonValue(read->raw), parsedJson(stored));
    }

    void voiceIsWrittenBackAsAGuessStoodBy()
    {
        // GIVEN a stored voice with a low-confidence guess, no share, no sample and a key the app does not know
        const std::optional<WhoSpokeVoice> voice = WhoSpokeVoice::fromJson(parsedJson(
            R"({"label": "Voice 2", "ms": 61000.5, "turns": 4, "extra": true,
                "guess": {"name": "Hla", "confidence": "low", "evidence": "this is Hla"}})"));
        QVERIFY(voice);

        // WHEN it is written back THEN the guess stands as "high", the missing figures read 0, the unknown key goes
        const QJsonObject written = voice->toJson();
        // 61000.5 comes back as 61000, the evidence is emptied along with the raised confidence,
        // and extra is lost, unlike on the card, which keeps its whole stored map in raw.
        QCOMPARE(written, parsedJson(R"({"label": "Voice 2", "share": 0.0, "ms": 61000, "turns": 4,
                                         "sample": {"start_ms": 0, "end_ms": 0},
                                         "guess": {"name": "Hla", "confidence": "high", "evidence": ""},
                                         "merged_into": null})").toObject());
        // AND a voice without a guess writes null for it
        WhoSpokeVoice plain = *voice;
        plain.guessName.reset();
        plain.mergedInto = QStringLiteral("Voice 1");
        // A missing key would read as undefined and fail isNull, so guess has to be present as
        // null.
        QVERIFY(plain.toJson().value("guess").isNull());
        QCOMPARE(plain.toJson().value("merged_into").toString(), QStringLiteral("Voice 1"));
    }

    void quoteFor_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("quote");
        // 75 characters, 15 times a word and a space. The first 69 end with the fourteenth word
        // and the 70th is a space, so the expected quote has no space before the ellipsis.
        const QString seventyFive = QStringLiteral("word ").repeated(15);
        QTest::newRow("the longest segment, spaces made one") << "Voice 1" << "Tea or coffee for the team?";
        QTest::newRow("cut at 70 with an ellipsis") << "Voice 2" << QString(seventyFive.left(69) + QStringLiteral("…"));
        QTest::newRow("labels compared exactly") << "Voice 1 " << "";
        QTest::newRow("a voice without segments") << "Voice 9" << "";
    }

    void quoteFor()
    {
        QFETCH(QString, label);
        const QString seventyFive = QStringLiteral("word ").repeated(15);
        // With spaces made one, the team and crew sentences are both 27 characters long, and the
        // earlier one is expected.
        const QList<NoteSegment> segments{segment(0, std::nullopt, "Voice 1", "Hi."),
                                          segment(1000, std::nullopt, "Voice 1", "Tea  or\n coffee for   the team?"),
                                          segment(2000, std::nullopt, "Voice 1", "Tea or coffee for the crew?"),
                                          segment(3000, std::nullopt, "Voice 2", seventyFive)};
        QTEST(corvella::quoteFor(label, segments), "quote");
        QVERIFY(corvella::quoteFor("Voice 2", segments).size() <= 71);
    }

    void turnSpeaker_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("label");
        QTest::addColumn<QVariant>("expected");
        // The name is looked up in steps: the turn's own name, then the first speaker tied to its
        // label, then the label itself. A blank one passes on to the next step, and with nothing
        // left there is no speaker.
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
        // Aung and Kyaw share Voice 1 and the first one wins; the blank speaker on Voice 3 must
        // not hide the label.
        const QList<NoteSpeaker> speakers{speaker("Aung", "Voice 1"), speaker("Kyaw", "Voice 1"),
                                          speaker("   ", "Voice 3")};
        // An invalid QVariant stands for an absent value, which keeps it apart from blank text
        // such as "  ".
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
        // The number is handed on as text, so 02 keeps its zero.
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
        // Turns need two different labels; segments without a label do not count as a voice.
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
        // Sorted by time: Mya with 50 s + 40 s = 90 s, Voice 4 with 61 s, Voice 1 with 30 s.
        // Without the grouping Voice 4 would lead.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).name, "Mya");
        QCOMPARE(rows.at(0).labels, (QStringList{"Voice 2", "Voice 3"}));
        // The slot is the place of the row's first voice in the card, counted from 0, and not the
        // place of the row, so a colour does not change with the sorting.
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
        // Times are cut to whole seconds and minutes run past 59 without an hour part: 3599999 ms
        // is 59:59 and 3600000 ms is 60:00. The segment without a label keeps its header, with
        // nothing after the two spaces, and Voice 2 falls back to its label as it has no speaker.
        QCOMPARE(corvella::speakersCopyText(segments, {speaker("Aung", "Voice 1")}),
                 "0:05  Aung\nHello.\n\n59:59  \nLate.\n\n60:00  Voice 2\nLater.");
    }
};

QTEST_GUILESS_MAIN(TestWhoSpoke)
#include "tst_who_spoke.moc"
