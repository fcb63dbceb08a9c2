#include "domain/who_spoke/voice_naming.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

NoteSpeaker namingSpeaker(QString name, std::optional<QString> label = std::nullopt,
                          std::optional<QString> role = std::nullopt)
{
    return NoteSpeaker{std::move(name), std::move(role), std::move(label)};
}

WhoSpokeVoice namingVoice(QString label, std::optional<QString> guess = std::nullopt)
{
    WhoSpokeVoice voice;
    voice.label = std::move(label);
    voice.guessName = std::move(guess);
    voice.ms = 30000;
    return voice;
}

WhoSpokeCard cardOf(const QList<WhoSpokeVoice> &voices)
{
    WhoSpokeCard card;
    card.status = QStringLiteral("done");
    card.voices = voices;
    card.raw = QJsonObject{{"status", "done"}, {"timeline", QJsonArray{QJsonArray{0, 1000, 0}}},
                           {"names_suggested_at", "2026-05-01T10:00:00Z"}, {"model", "v2"}};
    return card;
}

QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

Q_DECLARE_METATYPE(QList<NoteSpeaker>)
Q_DECLARE_METATYPE(QList<WhoSpokeVoice>)

class TestVoiceNaming : public QObject
{
    Q_OBJECT

private slots:
    void peopleAreDistinctTrimmedNames()
    {
        const QList<NoteSpeaker> speakers{namingSpeaker(" Mya "), namingSpeaker("Aung"), namingSpeaker("Mya"),
                                          namingSpeaker("  ")};
        QCOMPARE(peopleOf(speakers), (QStringList{"Mya", "Aung"}));
    }

    void editorStart_data()
    {
        QTest::addColumn<QList<NoteSpeaker>>("speakers");
        QTest::addColumn<QList<WhoSpokeVoice>>("voices");
        // "id=name/role/noteName" per person, then "label>id" per voice in card order.
        QTest::addColumn<QStringList>("people");
        QTest::addColumn<QStringList>("assigned");

        QTest::newRow("a guess equal to a note speaker after trimming reuses that person and role")
            << QList<NoteSpeaker>{namingSpeaker(" Mya ", std::nullopt, QStringLiteral(" Host "))}
            << QList<WhoSpokeVoice>{namingVoice("Voice 1", QStringLiteral("Mya"))}
            << QStringList{"p0=Mya/Host/Mya"} << QStringList{"Voice 1>p0"};
        QTest::newRow("a guess of nobody in the note is a person of its own")
            << QList<NoteSpeaker>{} << QList<WhoSpokeVoice>{namingVoice("Voice 1", QStringLiteral("Ko Ko")), namingVoice("Voice 2")}
            << QStringList{"g:Voice 1=Ko Ko//"} << QStringList{"Voice 1>g:Voice 1", "Voice 2>"};
        QTest::newRow("the note's name for a voice wins over its guess")
            << QList<NoteSpeaker>{namingSpeaker("Aung", QStringLiteral("Voice 2"))}
            << QList<WhoSpokeVoice>{namingVoice("Voice 2", QStringLiteral("Mya"))}
            << QStringList{"p0=Aung//Aung"} << QStringList{"Voice 2>p0"};
        QTest::newRow("the first speaker's role wins; later namesakes add nobody")
            << QList<NoteSpeaker>{namingSpeaker("Mya", std::nullopt, QStringLiteral("Chair")),
                                  namingSpeaker("Mya", QStringLiteral("Voice 9"), QStringLiteral("Guest"))}
            << QList<WhoSpokeVoice>{}
            << QStringList{"p0=Mya/Chair/Mya"} << QStringList{"Voice 9>p0"};
        QTest::newRow("no card, no speakers: nobody")
            << QList<NoteSpeaker>{} << QList<WhoSpokeVoice>{} << QStringList{} << QStringList{};
    }
    void editorStart()
    {
        QFETCH(QList<NoteSpeaker>, speakers);
        QFETCH(QList<WhoSpokeVoice>, voices);
        QFETCH(QStringList, people);
        QFETCH(QStringList, assigned);
        const NamingStart start = corvella::editorStart(voices.isEmpty() ? std::nullopt : std::optional(cardOf(voices)), speakers);
        QStringList shownPeople;
        for (const EditorPerson &person : start.people)
            shownPeople << person.id + "=" + person.name + "/" + person.role + "/" + person.noteName;
        QCOMPARE(shownPeople, people);
        QStringList shownAssigned;
        QStringList labels = start.assignment.keys();
        labels.sort();
        for (const QString &label : labels)
            shownAssigned << label + ">" + start.assignment.value(label);
        QCOMPARE(shownAssigned, assigned);
    }

    void confirmVoice_data()
    {
        QTest::addColumn<QList<NoteSpeaker>>("speakers");
        QTest::addColumn<QList<WhoSpokeVoice>>("voices");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("speakersWritten");
        QTest::addColumn<QStringList>("merged");

        QTest::newRow("a name of the note reuses its person and role")
            << QList<NoteSpeaker>{namingSpeaker("Mya", std::nullopt, QStringLiteral("Host"))}
            << QList<WhoSpokeVoice>{namingVoice("Voice 1", QStringLiteral("Zaw"))} << "Voice 1" << " Mya "
            << R"([{"label":"Voice 1","name":"Mya","role":"Host"}])" << QStringList{};
        QTest::newRow("a new name is a new person; other guesses are left out")
            << QList<NoteSpeaker>{}
            << QList<WhoSpokeVoice>{namingVoice("Voice 1", QStringLiteral("Zaw")), namingVoice("Voice 2", QStringLiteral("Hla"))}
            << "Voice 2" << "Hla" << R"([{"label":"Voice 2","name":"Hla"}])" << QStringList{};
        QTest::newRow("two voices with one name: the second counts as the first")
            << QList<NoteSpeaker>{namingSpeaker("Mya", QStringLiteral("Voice 1"))}
            << QList<WhoSpokeVoice>{namingVoice("Voice 1"), namingVoice("Voice 2")} << "Voice 2" << "Mya"
            << R"([{"label":"Voice 1","name":"Mya"},{"label":"Voice 2","name":"Mya"}])"
            << QStringList{"Voice 2>Voice 1"};
        QTest::newRow("a speaker whose label is in no voice loses its label")
            << QList<NoteSpeaker>{namingSpeaker("Aung", QStringLiteral("Voice 7"))}
            << QList<WhoSpokeVoice>{namingVoice("Voice 1")} << "Voice 1" << "Mya"
            << R"([{"name":"Aung"},{"label":"Voice 1","name":"Mya"}])" << QStringList{};
    }
    void confirmVoice()
    {
        QFETCH(QList<NoteSpeaker>, speakers);
        QFETCH(QList<WhoSpokeVoice>, voices);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(QString, speakersWritten);
        QFETCH(QStringList, merged);
        const NamingResult result = corvella::confirmVoice(cardOf(voices), speakers, label, name);
        QCOMPARE(compact(result.speakers), speakersWritten);
        QStringList shownMerges;
        for (auto it = result.merges.cbegin(); it != result.merges.cend(); ++it)
            shownMerges << it.key() + ">" + it.value();
        QCOMPARE(shownMerges, merged);
        // A confirmation never renames a person of the note.
        QVERIFY(result.renames.isEmpty());
    }

    void theWrittenCardKeepsUnknownKeys()
    {
        WhoSpokeCard card = cardOf({namingVoice("Voice 1", QStringLiteral("Mya")), namingVoice("Voice 2")});
        const QJsonObject written = cardWithMerges(card, {{QStringLiteral("Voice 2"), QStringLiteral("Voice 1")}});
        QCOMPARE(written.value("model").toString(), QStringLiteral("v2"));
        QCOMPARE(written.value("names_suggested_at").toString(), QStringLiteral("2026-05-01T10:00:00Z"));
        QCOMPARE(written.value("timeline").toArray().size(), 1);
        const QJsonArray voices = written.value("voices").toArray();
        QCOMPARE(voices.size(), 2);
        QVERIFY(voices.at(0)["merged_into"].isNull());
        QCOMPARE(voices.at(1)["merged_into"].toString(), QStringLiteral("Voice 1"));
        QCOMPARE(voices.at(0)["guess"]["name"].toString(), QStringLiteral("Mya"));
        QVERIFY(voices.at(1)["guess"].isNull());
    }

    void editorResultRenamesAndMerges()
    {
        const QList<EditorPerson> people{{"p0", " Mya Mya ", "", "Mya"}, {"n0", "Aung", " Guest ", ""}, {"n1", "  ", "", ""}};
        const VoiceAssignment assignment{{"Voice 1", "p0"}, {"Voice 2", "n0"}, {"Voice 3", "p0"}, {"Voice 4", ""}};
        const NamingResult result = editorResult(people, assignment, {"Voice 1", "Voice 2", "Voice 3", "Voice 4"});
        QCOMPARE(compact(result.speakers),
                 QStringLiteral(R"([{"label":"Voice 1","name":"Mya Mya"},{"label":"Voice 3","name":"Mya Mya"},)"
                                R"({"label":"Voice 2","name":"Aung","role":"Guest"}])"));
        QCOMPARE(compact(result.renames), QStringLiteral(R"([{"from":"Mya","to":"Mya Mya"}])"));
        QCOMPARE(result.merges, (QHash<QString, QString>{{"Voice 3", "Voice 1"}}));
    }

    void confirmSheetNames_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("default label") << "Voice 3" << "Speaker 3";
        QTest::newRow("spaces around it") << " Voice 3 " << "Speaker 3";
        QTest::newRow("any other label") << "Host" << "Host";
    }
    void confirmSheetNames()
    {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QCOMPARE(voiceDisplayName(label), shown);
    }

    void confirmOffersFourOthersNeverTheGuessTwice()
    {
        QList<NoteSpeaker> speakers;
        for (const char *name : {"Aye", "Mya", "Bo", "Aye", "Cho", "Den", "Ei"})
            speakers << namingSpeaker(QString::fromLatin1(name));
        QCOMPARE(confirmOtherNames(speakers, QStringLiteral("Mya")), (QStringList{"Aye", "Bo", "Cho", "Den"}));
        QCOMPARE(confirmOtherNames({namingSpeaker("Mya")}, QStringLiteral(" Mya ")), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestVoiceNaming)
#include "tst_voice_naming.moc"
