/*
 * Checks the body card's rules as plain functions, without any view: reading time, size text,
 * label, the segment match and its cache, whether speaker turns can be shown, and what copying
 * yields. Most tests are tables whose rows change one condition at a time from a case that passes.
 * Those that need a transcript start from twoVoiceFields and alter a field, so a change to that
 * sample affects many expectations at once.
 */
#include "core/l10n/app_localizations.h"
#include "features/notes/body/body_card_rules.h"
#include "domain/notes/models/note_export.h"
#include "note_samples.h"

#include <QTest>

using namespace corvella;
using namespace corvella::testing;

namespace {

const AppLocalizations &english()
{
    return lookupAppLocalizations("en");
}

// A transcript of two voices whose segments all occur in the original text.
NoteFields twoVoiceFields()
{
    // The extra spaces and the line break in the original are deliberate: the segments match only
    // if whitespace is ignored. Only Voice 1 has a speaker entry, so copied text shows both a real
    // name and a bare label.
    return NoteFields{
        .id = "n1",
        .originalText = "Good   morning everyone.\nLet us begin.",
        .refinedText = "Morning, all. Let's begin.",
        .updatedAt = Timestamp::fromUsecsSinceEpoch(1000),
        .speakers = {speaker("Aung", "Voice 1")},
        .segments = {segment(0, 1500, "Voice 1", "Good morning everyone."), segment(1500, 3000, "Voice 2", "Let us begin.")},
    };
}

} // namespace

class TestBodyCardRules : public QObject
{
    Q_OBJECT

private slots:
    // A minute covers 900 code points and a started minute counts in full: 900 gives 1, 901 gives
    // 2.
    void readingMinutes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("minutes");
        QTest::newRow("899") << QString(899, 'a') << 1;
        QTest::newRow("900") << QString(900, 'a') << 1;
        QTest::newRow("901") << QString(901, 'a') << 2;
        // "က" with its signs is several code points; a character outside the basic plane is one.
        QTest::newRow("901 Burmese code points") << QString(901, QChar(0x1000)) << 2;
        // These 900 characters take 1800 UTF-16 units. Counting QString's size instead of code
        // points would give 2 minutes.
        QTest::newRow("900 code points in surrogate pairs") << QString::fromUcs4(std::u32string(900, U'\U0001F600').data(), 900) << 1;
    }
    void readingMinutes()
    {
        QFETCH(QString, body);
        QFETCH(int, minutes);
        // Qualified because the test slot of the same name hides the function.
        QCOMPARE(corvella::readingMinutes(codePointCount(body)), minutes);
    }

    void sizeText()
    {
        // 901 characters outside the basic plane: the text must say 901 and not 1802, and the one
        // character past 900 makes it two minutes.
        const QString body = QString::fromUcs4(std::u32string(901, U'\U0001F600').data(), 901);
        QCOMPARE(bodySizeText(english(), body), "· 901 chars · ~2 min read");
        QCOMPARE(bodySizeText(lookupAppLocalizations("my"), "ကခ"), "· စာလုံး 2 လုံး · ဖတ်ချိန် ~1 မိနစ်");
        QCOMPARE(bodySizeText(english(), ""), "");
    }

    // REFINED needs everything at once: a simple note, a style other than Keep Original, and
    // refined text that is not blank. Each later row breaks one of these and falls back to
    // ORIGINAL. An invalid QVariant stands for a note without a style.
    void label_data()
    {
        QTest::addColumn<bool>("simple");
        QTest::addColumn<QVariant>("styleName");
        QTest::addColumn<QString>("refined");
        QTest::addColumn<QString>("label");
        QTest::newRow("simple, styled") << true << QVariant("Meeting") << "Text" << "REFINED";
        QTest::newRow("simple, Keep Original") << true << QVariant("Keep Original") << "Text" << "ORIGINAL";
        QTest::newRow("simple, no style") << true << QVariant() << "Text" << "ORIGINAL";
        QTest::newRow("simple, blank refined text") << true << QVariant("Meeting") << "  " << "ORIGINAL";
        QTest::newRow("summarized transcript") << false << QVariant("Meeting") << "Text" << "ORIGINAL";
    }
    void label()
    {
        QFETCH(bool, simple);
        QFETCH(QVariant, styleName);
        QFETCH(QString, refined);
        QFETCH(QString, label);
        Note note(NoteFields{.id = "n", .refinedText = refined,
                             .styleName = styleName.isValid() ? std::optional(styleName.toString()) : std::nullopt});
        QCOMPARE(bodyLabelText(english(), simple, isStyledNote(note)), label);
    }

    void segmentsMatch_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("matches");
        QTest::newRow("whitespace differs") << "Good \n morning   everyone.\tLet us begin." << true;
        // The second segment, "Let us begin.", no longer occurs in the edited text, and one
        // missing segment is enough to fail the match.
        QTest::newRow("text edited since") << "Good morning everyone. Let's go." << false;
    }
    void segmentsMatch()
    {
        QFETCH(QString, original);
        QFETCH(bool, matches);
        NoteFields fields = twoVoiceFields();
        fields.originalText = original;
        SegmentsMatchCache cache;
        QCOMPARE(cache.matches(Note(fields)), matches);
    }

    void segmentsMatchKeepsAnswerPerVersion()
    {
        SegmentsMatchCache cache;
        NoteFields fields = twoVoiceFields();
        // This first call does the comparison and stores true under the note's key.
        QVERIFY(cache.matches(Note(fields)));
        // Same id, time and length: the kept answer, even though the text itself changed.
        fields.originalText = QString(fields.originalText.size(), 'x');
        QVERIFY(cache.matches(Note(fields)));
        // A new update time is a new version.
        fields.updatedAt = Timestamp::fromUsecsSinceEpoch(2000);
        QVERIFY(!cache.matches(Note(fields)));
        // The key is id, update time in microseconds and text length, joined by bars. The sample
        // text has 38 characters, so the key here is "n1|2000|38". An edit that keeps both time
        // and length goes unnoticed.
        QCOMPARE(SegmentsMatchCache::keyOf(Note(fields)), "n1|2000|" + QString::number(fields.originalText.size()));
    }

    void segmentsMatchCacheIsEmptiedPastEight()
    {
        SegmentsMatchCache cache;
        NoteFields fields = twoVoiceFields();
        // Every pass has a new update time and so a new key. The limit is checked before inserting
        // and must be exceeded, so the ninth entry still fits. The next new key finds nine
        // entries, empties the cache and is stored alone, leaving a size of 1.
        for (int i = 0; i < SegmentsMatchCache::kMaxEntries + 1; ++i) {
            fields.updatedAt = Timestamp::fromUsecsSinceEpoch(i);
            cache.matches(Note(fields));
        }
        QCOMPARE(cache.size(), 9);
        fields.updatedAt = Timestamp::fromUsecsSinceEpoch(100);
        cache.matches(Note(fields));
        QCOMPARE(cache.size(), 1);
    }

    // Without an analysis, turns need a transcript that is not being revealed and whose segments
    // match. The shown value has three states, and an invalid QVariant means it is still loading.
    // While loading, a finished analysis holds the turns back but a running one does not.
    void turnsPossible_data()
    {
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("typewriting");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QString>("status"); // empty: no analysis
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<bool>("possible");
        QTest::newRow("transcript without analysis") << false << false << true << "" << QVariant() << true;
        QTest::newRow("simple note") << true << false << true << "" << QVariant() << false;
        QTest::newRow("being revealed") << false << true << true << "" << QVariant() << false;
        QTest::newRow("segments do not match") << false << false << false << "" << QVariant() << false;
        QTest::newRow("done and shown") << false << false << true << "done" << QVariant(true) << true;
        QTest::newRow("done, not shown") << false << false << true << "done" << QVariant(false) << false;
        QTest::newRow("done, still loading") << false << false << true << "done" << QVariant() << false;
        QTest::newRow("running, loading") << false << false << true << "running" << QVariant() << true;
    }
    void turnsPossible()
    {
        QFETCH(bool, simple);
        QFETCH(bool, typewriting);
        QFETCH(bool, matches);
        QFETCH(QString, status);
        QFETCH(QVariant, shown);
        QFETCH(bool, possible);
        const Note note(twoVoiceFields());
        std::optional<WhoSpokeCard> card;
        // An empty status leaves the card unset, which is a different case from a card with some
        // status.
        if (!status.isEmpty())
            card = WhoSpokeCard{status, {}};
        const TurnsInputs inputs{simple, typewriting, matches,
                                 shown.isValid() ? std::optional(shown.toBool()) : std::nullopt};
        QCOMPARE(corvella::turnsPossible(note, card, inputs), possible);
    }

    void turnsNeedTwoVoicesOnceAnalysed()
    {
        NoteFields fields = twoVoiceFields();
        // Leaves both segments with a single voice. Before any analysis the turns are still
        // possible; once an analysis is done, one voice is not enough.
        fields.segments[1].speakerLabel = "Voice 1";
        const TurnsInputs inputs{false, false, true, true};
        QVERIFY(corvella::turnsPossible(Note(fields), std::nullopt, inputs));
        QVERIFY(!corvella::turnsPossible(Note(fields), WhoSpokeCard{"done", {}}, inputs));
    }

    // Speakers are copied only when there is an analysis, plain text was not chosen, the user may
    // see who spoke, and the segments match. If an analysis exists but one of the others fails,
    // the message says the full transcript was copied; with no analysis the ordinary message
    // stays.
    void copy_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<bool>("withSpeakers");
        QTest::addColumn<QString>("message");
        QTest::newRow("no analysis") << false << false << true << true << false << "Copied to clipboard";
        QTest::newRow("with speakers") << true << false << true << true << true << "Copied to clipboard";
        QTest::newRow("plain chosen") << true << true << true << true << false << "Copied the full transcript";
        QTest::newRow("not shown to the user") << true << false << false << true << false << "Copied the full transcript";
        QTest::newRow("segments do not match") << true << false << true << false << false << "Copied the full transcript";
    }
    void copy()
    {
        QFETCH(bool, card);
        QFETCH(bool, plain);
        QFETCH(bool, shown);
        QFETCH(bool, matches);
        QFETCH(bool, withSpeakers);
        QFETCH(QString, message);
        const Note note(twoVoiceFields());
        const std::optional<WhoSpokeCard> analysis = card ? std::optional(WhoSpokeCard{"done", {}}) : std::nullopt;
        const CopyPlan plan = copyPlan(english(), note, analysis, plain, shown, matches);
        QCOMPARE(plan.withSpeakers, withSpeakers);
        QCOMPARE(plan.message, message);
        // Start times are cut to whole seconds, so 1500 ms becomes 0:01. Voice 1 appears under its
        // speaker's name, Aung, while Voice 2 has none and keeps its label. A blank line separates
        // the turns.
        QCOMPARE(plan.text, withSpeakers ? QString("0:00  Aung\nGood morning everyone.\n\n0:01  Voice 2\nLet us begin.")
                                         : NoteExport::displayedBody(note));
    }

    void copyMessagesInBurmese()
    {
        const Note note(twoVoiceFields());
        const AppLocalizations &my = lookupAppLocalizations("my");
        QCOMPARE(copyPlan(my, note, std::nullopt, false, true, true).message, "ကူးယူပြီးပါပြီ");
        // The plain flag is set here, so the analysis leads to the full transcript message and not
        // the ordinary one.
        QCOMPARE(copyPlan(my, note, WhoSpokeCard{"done", {}}, true, true, true).message,
                 "စာသားမှတ်တမ်း အပြည့်အစုံ ကူးယူပြီးပါပြီ");
    }
};

// The rules need no window, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TestBodyCardRules)
#include "tst_body_card_rules.moc"
