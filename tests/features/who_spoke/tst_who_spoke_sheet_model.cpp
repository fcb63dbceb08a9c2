/*
 * Checks what the sheet model derives from a note, feeding it in two ways. Cases about texts and
 * figures hand it a finished note through show(), with no list behind it. Cases about suggestions
 * and removal build a NotesWorld, set the note id and then complete the model, so that it follows
 * the entry in the live list through local edits.
 */
#include "core/l10n/current_app_locale.h"
#include "domain/who_spoke/speaker_naming.h"
#include "features/who_spoke/qml/who_spoke_sheet_model.h"
#include "who_spoke_notes_world.h"

#include <QTest>

using namespace corvella;

namespace {

// Writes into a list the test owns, because the scope takes over the object itself. Each request
// appends an id, repeats included, so the list shows both count and order.
class CountingNaming final : public SpeakerNaming
{
public:
    explicit CountingNaming(QStringList *asked) : m_asked(asked) { }
    void maybeSuggestNames(Note note) override { m_asked->append(note.id()); }

private:
    QStringList *m_asked;
};

// Takes the card by value, so the caller's base card stays as it was and can serve further data
// rows.
QJsonObject cardWith(QJsonObject card, const char *key, const QJsonValue &value)
{
    card.insert(QLatin1String(key), value);
    return card;
}

} // namespace

// The who-spoke sheet: its rows, texts and figures from the live note, and the one request for suggestions.
class TestWhoSpokeSheetModel : public QObject
{
    Q_OBJECT

    static void show(WhoSpokeSheetModel &sheet, const QJsonObject &card, QList<NoteSpeaker> speakers = {})
    {
        sheet.showNote(worldNote("n1", card, std::move(speakers)));
    }

private slots:
    // The expected texts are English literals, so the locale is fixed before the first case runs.
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void guessedUnnamedAndNamedRowsExplainThemselves()
    {
        WhoSpokeSheetModel sheet;
        show(sheet, twoVoiceCard("done"));
        QCOMPARE(sheet.countText(), QStringLiteral("2 voices"));
        QVERIFY(sheet.explanation().startsWith(QStringLiteral("Names with ? are guesses")));
        QCOMPARE(sheet.buttonText(), QStringLiteral("Who is who"));
        const QVariantMap first = sheet.rows().at(0).toMap();
        QCOMPARE(first.value("label").toString(), QStringLiteral("Voice 1"));
        QCOMPARE(first.value("detail").toString(), QStringLiteral("2 min · 9 turns"));
        QCOMPARE(first.value("percent").toString(), QStringLiteral("70%"));
        QCOMPARE(sheet.rows().at(1).toMap().value("guess").toString(), QStringLiteral("Mya"));
        // 50000 ms is less than a minute and is worded so, not as 0 min; the first voice's 130000
        // ms gives 2 min.
        QCOMPARE(sheet.rows().at(1).toMap().value("detail").toString(), QStringLiteral("under 1 min · 4 turns"));

        // WHEN both voices are named
        show(sheet, twoVoiceCard("done"), {NoteSpeaker{"Aye", std::nullopt, "Voice 1"}, NoteSpeaker{"Mya", std::nullopt, "Voice 2"}});
        QCOMPARE(sheet.countText(), QStringLiteral("2 people"));
        QCOMPARE(sheet.explanation(), QStringLiteral("The names are in the transcript and the minutes."));
        QCOMPARE(sheet.buttonText(), QStringLiteral("Change names"));
        QVERIFY(sheet.anyNamed());
    }

    // Both voice labels carry the name Aye, so they fold into one row and one segment. The
    // timeline keeps its two stretches, which must share that row's colour.
    void twoVoicesOfOneSpeakerAreOneRowAndOneColour()
    {
        WhoSpokeSheetModel sheet;
        show(sheet, twoVoiceCard("done"), {NoteSpeaker{"Aye", std::nullopt, "Voice 1"}, NoteSpeaker{"Aye", std::nullopt, "Voice 2"}});
        QCOMPARE(sheet.rows().size(), 1);
        QCOMPARE(sheet.segments().size(), 1);
        const QVariantList stretches = sheet.stretches();
        QCOMPARE(stretches.size(), 2);
        QCOMPARE(stretches.at(0).toMap().value("colour"), stretches.at(1).toMap().value("colour"));
        QCOMPARE(sheet.rows().at(0).toMap().value("colour"), stretches.at(0).toMap().value("colour"));
    }

    void figures_data()
    {
        QTest::addColumn<QJsonObject>("card");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<bool>("strip");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("detail");
        const QJsonObject card = twoVoiceCard("done");
        QJsonObject minute = card;
        // Qt hands out JSON arrays and objects as copies, so the changed voice has to be put back
        // into the array and the array into the card.
        QJsonArray voices = minute.value("voices").toArray();
        QJsonObject one = voices.at(0).toObject();
        one.insert("ms", 60000);
        voices[0] = one;
        minute.insert("voices", voices);
        // The total drives centre and clock, Voice 1's own time the detail: 190000 ms gives 3 min
        // and 3:10, 130000 ms gives 2 min.
        QTest::newRow("total 190 s") << card << "3 min" << true << "3:10" << "2 min · 9 turns";
        QTest::newRow("under half a minute") << cardWith(card, "total_ms", 29000) << "0 min" << true << "0:29" << "2 min · 9 turns";
        QTest::newRow("59.5 s rounds up") << cardWith(card, "total_ms", 59500) << "1 min" << true << "1:00" << "2 min · 9 turns";
        // Minutes do not roll over into hours: 3725 s is 62 * 60 + 5.
        QTest::newRow("62 min 5 s") << cardWith(card, "total_ms", 3725000) << "62 min" << true << "62:05" << "2 min · 9 turns";
        QTest::newRow("total 0: no strip") << cardWith(card, "total_ms", 0) << "0 min" << false << "0:00" << "2 min · 9 turns";
        QTest::newRow("no timeline: no strip") << cardWith(card, "timeline", QJsonArray{}) << "3 min" << false << "3:10" << "2 min · 9 turns";
        // The boundary itself: 60000 ms reads 1 min, no longer under 1 min.
        QTest::newRow("exactly a minute") << minute << "3 min" << true << "3:10" << "1 min · 9 turns";
    }
    void figures()
    {
        QFETCH(QJsonObject, card);
        WhoSpokeSheetModel sheet;
        show(sheet, card);
        QTEST(sheet.centreMinutes(), "centre");
        QTEST(sheet.showsStrip(), "strip");
        QTEST(sheet.clockEnd(), "clock");
        QString detail;
        // Finds the row by label, not position; without a match the detail stays empty and the
        // comparison fails.
        for (const QVariant &row : sheet.rows()) {
            if (row.toMap().value("label") == QStringLiteral("Voice 1"))
                detail = row.toMap().value("detail").toString();
        }
        QTEST(detail, "detail");
        if (!sheet.showsStrip())
            QVERIFY(sheet.stretches().isEmpty());
    }

    void suggestionsAreAskedOncePerOpeningAndNeverWhenSuggested()
    {
        // GIVEN a note in the list whose card never had names suggested, and one that had
        NotesWorld world({worldNote("n1", twoVoiceCard("done")), worldNote("n2", twoVoiceCard("done", QStringLiteral("2026-01-01T00:00:00Z")))});
        QStringList asked;
        // Installed before a sheet is completed, so that the first request already reaches the
        // counter.
        world.scope.overrideWith(speakerNamingProvider, [&asked](ProviderScope &) { return std::make_unique<CountingNaming>(&asked); });
        WhoSpokeSheetModel sheet;
        sheet.setNoteId(QStringLiteral("n1"));
        world.complete(sheet);
        QVERIFY(sheet.hasCard());
        // WHEN the note changes in the list several times while the sheet is open
        world.notes().edits().replaceLocal(worldNote("n1", twoVoiceCard("done")));
        // The replacement card still has no names_suggested_at, so the card alone would not hold
        // back a second request.
        world.notes().edits().replaceLocal(worldNote("n1", twoVoiceCard("done")));
        // Runs the event loop for a while, so that a late extra request would be recorded before
        // the comparison.
        QTest::qWait(20);
        // THEN one request was made
        QCOMPARE(asked, QStringList{QStringLiteral("n1")});
        // AND a new opening asks again, but never for a card with suggested names
        WhoSpokeSheetModel again;
        again.setNoteId(QStringLiteral("n1"));
        world.complete(again);
        WhoSpokeSheetModel suggested;
        suggested.setNoteId(QStringLiteral("n2"));
        world.complete(suggested);
        QTest::qWait(20);
        // The two entries come from the two openings of n1; n2 is absent because its card has a
        // suggestion time.
        QCOMPARE(asked, (QStringList{QStringLiteral("n1"), QStringLiteral("n1")}));
    }

    void aNoteThatLeavesTheListEmptiesTheSheet()
    {
        NotesWorld world({worldNote("n1", twoVoiceCard("done"))});
        WhoSpokeSheetModel sheet;
        sheet.setNoteId(QStringLiteral("n1"));
        world.complete(sheet);
        QVERIFY(sheet.hasCard());
        world.notes().edits().removeLocal(QStringLiteral("n1"));
        // Checked with no turn of the event loop in between: the sheet must empty within the
        // removal call.
        QVERIFY(!sheet.hasCard());
        QVERIFY(sheet.rows().isEmpty());
    }
};

// The generated .moc is included below because the Q_OBJECT class is declared in a .cpp; without
// it the meta-object code would be missing at link time.
QTEST_MAIN(TestWhoSpokeSheetModel)
#include "tst_who_spoke_sheet_model.moc"
