/*
 * Checks the functions that turn a note's speakers and a card's voices into naming edits, without
 * any saving. editorStart makes the people and the voice assignment an editor opens with, and
 * editorResult turns an edited pair of those back into speakers, renames and merges. confirmVoice
 * reaches the same kind of result for a single voice, and cardWithMerges puts merges into the
 * card's JSON. The tables spell expectations as short strings or compact JSON, so a mismatch reads
 * as plain text.
 */
#include "domain/who_spoke/voice_naming.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// The label comes before the role here, while NoteSpeaker takes the role second and the label
// last. Rows with a role but no label pass std::nullopt in between.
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
    // The same 30000 ms for each voice keeps speaking time from deciding an order in these
    // results.
    voice.ms = 30000;
    return voice;
}

WhoSpokeCard cardOf(const QList<WhoSpokeVoice> &voices)
{
    WhoSpokeCard card;
    card.status = QStringLiteral("done");
    card.voices = voices;
    // raw has no voices key, so voices found in a written card must come from card.voices, while
    // model, timeline and names_suggested_at are set in raw alone and show that the stored map was
    // carried over.
    card.raw = QJsonObject{{"status", "done"}, {"timeline", QJsonArray{QJsonArray{0, 1000, 0}}},
                           {"names_suggested_at", "2026-05-01T10:00:00Z"}, {"model", "v2"}};
    return card;
}

QString compact(const QJsonArray &array)
{
    // QJsonObject keeps its keys sorted, so label, name, role is the fixed order in the expected
    // strings; the array order is the function's own and is part of the check.
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

Q_DECLARE_METATYPE(QList<NoteSpeaker>)
Q_DECLARE_METATYPE(QList<WhoSpokeVoice>)
Q_DECLARE_METATYPE(QList<EditorPerson>)

class TestVoiceNaming : public QObject
{
    Q_OBJECT

private slots:
    void peopleAreDistinctTrimmedNames()
    {
        // Names are trimmed before they are compared: " Mya " and "Mya" count once, at the first
        // one's place, and the blank name gives nobody.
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

        // Ids tell where a person came from: p0 is built from the first note speaker, g:Voice 1
        // from the guess on that voice. The last field is the trimmed name saved in the note and
        // stays empty for a guess, which lets editorResult tell a rename from a new person.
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
        // Both entries fold into p0, so the second one's label is still assigned to that person
        // although its role is not used.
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
        // An empty voice list in a row means no card at all, not a card without voices. The
        // corvella:: prefix is needed because the slot of the same name hides the free function
        // inside this class.
        const NamingStart start = corvella::editorStart(voices.isEmpty() ? std::nullopt : std::optional(cardOf(voices)), speakers);
        QStringList shownPeople;
        for (const EditorPerson &person : start.people)
            shownPeople << person.id + "=" + person.name + "/" + person.role + "/" + person.noteName;
        QCOMPARE(shownPeople, people);
        QStringList shownAssigned;
        // Sorted so that the comparison does not depend on the order in which the assignment
        // yields its keys.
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

        // The typed " Mya " is trimmed and matches the note's speaker, who gains the label and
        // keeps the role Host. The guess Zaw is overruled and leaves no trace in the speakers.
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
        // Aung stays in the note as a person without a voice; Voice 7 goes because the card lists
        // Voice 1 alone.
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
        // QHash iterates in no fixed order. That does not matter while a row expects at most one
        // merge; a row with more would need its labels sorted first.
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
        // isNull holds for a JSON null but not for a missing key, so the unmerged voice must be
        // written with an explicit null.
        QVERIFY(voices.at(0)["merged_into"].isNull());
        QCOMPARE(voices.at(1)["merged_into"].toString(), QStringLiteral("Voice 1"));
        QCOMPARE(voices.at(0)["guess"]["name"].toString(), QStringLiteral("Mya"));
        QVERIFY(voices.at(1)["guess"].isNull());
    }

    void editorResultRenamesAndMerges()
    {
        // Mya Mya was saved as Mya, hence the rename; Aung has no saved name and n1 is blank, so
        // neither gives one. Voice 4 is assigned to nobody.
        const QList<EditorPerson> people{{"p0", " Mya Mya ", "", "Mya"}, {"n0", "Aung", " Guest ", ""}, {"n1", "  ", "", ""}};
        const VoiceAssignment assignment{{"Voice 1", "p0"}, {"Voice 2", "n0"}, {"Voice 3", "p0"}, {"Voice 4", ""}};
        const NamingResult result = editorResult(people, assignment, {"Voice 1", "Voice 2", "Voice 3", "Voice 4"});
        // Speakers follow the order of people and then of labels: p0 writes Voice 1 and Voice 3
        // before n0 writes Voice 2. Voice 3 merges into Voice 1, the earlier label of the same
        // name.
        QCOMPARE(compact(result.speakers),
                 QStringLiteral(R"([{"label":"Voice 1","name":"Mya Mya"},{"label":"Voice 3","name":"Mya Mya"},)"
                                R"({"label":"Voice 2","name":"Aung","role":"Guest"}])"));
        QCOMPARE(compact(result.renames), QStringLiteral(R"([{"from":"Mya","to":"Mya Mya"}])"));
        QCOMPARE(result.merges, (QHash<QString, QString>{{"Voice 3", "Voice 1"}}));
    }

    void mergesFromTable_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("merges");
        QTest::newRow("each name its own") << QStringList{"Mya", "Aung", "Hla"} << "";
        // Voice 4 joins Voice 1 and not Voice 3, so merges point straight at the first namesake
        // and form no chains.
        QTest::newRow("later namesakes join the first") << QStringList{"Mya", "Aung", " Mya ", "Mya"}
                                                        << "Voice 3>Voice 1;Voice 4>Voice 1";
        // Blank names are equal after trimming, yet unnamed voices must stay apart, as they may be
        // different people.
        QTest::newRow("blank names join nobody") << QStringList{"", "  ", "Mya", ""} << "";
        QTest::newRow("the first with a name may come late") << QStringList{"", "Aung", "", "Aung"} << "Voice 4>Voice 2";
    }

    void mergesFromTable()
    {
        QFETCH(QStringList, names);
        QStringList labels;
        QHash<QString, QString> named;
        for (qsizetype i = 0; i < names.size(); ++i) {
            labels << QStringLiteral("Voice %1").arg(i + 1);
            named.insert(labels.last(), names.at(i));
        }
        const QHash<QString, QString> merges = corvella::mergesFrom(labels, named);
        QStringList shown;
        for (const QString &label : labels) {
            if (merges.contains(label))
                shown << label + ">" + merges.value(label);
        }
        QTEST(shown.join(';'), "merges");
    }

    void editorResultTable_data()
    {
        QTest::addColumn<QList<EditorPerson>>("people");
        QTest::addColumn<QStringList>("assigned"); // person id per voice, Voice 1 on
        QTest::addColumn<QString>("speakers");
        QTest::addColumn<QString>("renames");
        QTest::addColumn<QString>("merges");
        // Mya has no voice and would vanish if entries were written per voice; she gets one entry
        // without a label, at her place in the people order.
        QTest::newRow("a person without voices keeps one entry")
            << QList<EditorPerson>{{"p0", "Mya", " Host ", "Mya"}, {"n0", "Aung", "", ""}} << QStringList{"n0", ""}
            << R"([{"name":"Mya","role":"Host"},{"label":"Voice 1","name":"Aung"}])" << "[]" << "";
        // A rename needs a saved name that differs from the trimmed new one: Jon to John does, "
        // Hla " against Hla does not, and Ko has no saved name.
        QTest::newRow("a rename of a saved name, not of a new person or spaces")
            << QList<EditorPerson>{{"p0", "John", "", "Jon"}, {"p1", " Hla ", "", "Hla"}, {"g:Voice 2", "Ko", "", ""}}
            << QStringList{"p0", "g:Voice 2"}
            << R"([{"label":"Voice 1","name":"John"},{"name":"Hla"},{"label":"Voice 2","name":"Ko"}])"
            << R"([{"from":"Jon","to":"John"}])" << "";
        // The two orders differ here. Speakers go by people, so n0's Voice 2 is written first,
        // while merges go by label, so Voice 1 is the target although it belongs to the second
        // person.
        QTest::newRow("two people of one name merge as one")
            << QList<EditorPerson>{{"n0", "Mya", "", ""}, {"n1", " Mya", "", ""}} << QStringList{"n1", "n0", "n1"}
            << R"([{"label":"Voice 2","name":"Mya"},{"label":"Voice 1","name":"Mya"},{"label":"Voice 3","name":"Mya"}])"
            << "[]" << "Voice 2>Voice 1;Voice 3>Voice 1";
        // Without the drop, p0 would give a rename from Jon to an empty name.
        QTest::newRow("an emptied name is dropped with its voices, and renames nobody")
            << QList<EditorPerson>{{"p0", "  ", "Host", "Jon"}, {"n0", "Aung", "", ""}} << QStringList{"p0", "p0", "n0"}
            << R"([{"label":"Voice 3","name":"Aung"}])" << "[]" << "";
        QTest::newRow("nobody at all") << QList<EditorPerson>{} << QStringList{"", ""} << "[]" << "[]" << "";
    }

    void editorResultTable()
    {
        QFETCH(QList<EditorPerson>, people);
        QFETCH(QStringList, assigned);
        QStringList labels;
        VoiceAssignment assignment;
        for (qsizetype i = 0; i < assigned.size(); ++i) {
            labels << QStringLiteral("Voice %1").arg(i + 1);
            assignment.insert(labels.last(), assigned.at(i));
        }
        const NamingResult result = corvella::editorResult(people, assignment, labels);
        QTEST(compact(result.speakers), "speakers");
        QTEST(compact(result.renames), "renames");
        QStringList shown;
        for (const QString &label : labels) {
            if (result.merges.contains(label))
                shown << label + ">" + result.merges.value(label);
        }
        QTEST(shown.join(';'), "merges");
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
        // Walking the list: Aye, skip Mya as the guess, Bo, skip the second Aye, Cho, Den. That
        // makes four, so Ei is left out.
        QCOMPARE(confirmOtherNames(speakers, QStringLiteral("Mya")), (QStringList{"Aye", "Bo", "Cho", "Den"}));
        // The guess is trimmed before it is compared, otherwise Mya would be offered a second
        // time.
        QCOMPARE(confirmOtherNames({namingSpeaker("Mya")}, QStringLiteral(" Mya ")), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestVoiceNaming)
#include "tst_voice_naming.moc"
