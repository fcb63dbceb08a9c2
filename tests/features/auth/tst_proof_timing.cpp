/*
 * Checks the pure functions that turn a position in the 1300 ms illustration play into what is
 * drawn. Position t runs from 0 to 1, and proofFrame gives, for a feature and a t, how far each
 * part has come in, from 0 for hidden to 1 for fully shown. Since nothing here depends on a
 * running clock, the tests can ask for any instant in any order. The last pair checks the text
 * that describes each illustration to a screen reader.
 */
#include "core/l10n/app_localizations.h"
#include "features/auth/proof_samples.h"
#include "features/auth/proof_timing.h"
#include "welcome_feature_metatype.h"

#include <QtTest>

using namespace corvella;

namespace {

// The parts of a frame that a window of the timing table drives, by name.
double part(const ProofFrame &f, const QString &name)
{
    if (name == QLatin1String("title")) return f.title;
    if (name == QLatin1String("line1")) return f.lines[0];
    if (name == QLatin1String("line2")) return f.lines[1];
    if (name == QLatin1String("line3")) return f.lines[2];
    if (name == QLatin1String("question")) return f.question;
    if (name == QLatin1String("answer")) return f.answer;
    if (name == QLatin1String("mapLines")) return f.mapLines;
    if (name == QLatin1String("branch1")) return f.branches[0];
    if (name == QLatin1String("branch2")) return f.branches[1];
    if (name == QLatin1String("branch3")) return f.branches[2];
    if (name == QLatin1String("input")) return f.input;
    // Lies outside the 0 to 1 range of real parts, so a misspelt name in the table fails instead
    // of passing as hidden.
    return -1;
}

} // namespace

class TestProofTiming : public QObject
{
    Q_OBJECT
private slots:
    void ease();
    void windowEdges_data();
    void windowEdges();
    void centreNodeGrows();
    void wave();
    void thumbnails_data();
    void thumbnails();
    void entrance();
    void absentParts();
    void accessibleLabels_data();
    void accessibleLabels();
};

void TestProofTiming::ease()
{
    QCOMPARE(proofEase(0), 0.0);
    QCOMPARE(proofEase(1), 1.0);
    // Input outside 0 to 1 is held at the ends, so a part stays hidden before its window and
    // complete after it.
    QCOMPARE(proofEase(-1), 0.0);
    QCOMPARE(proofEase(2), 1.0);
    // Ease-out: well past the straight line early on, and rising all the way.
    QVERIFY(proofEase(0.25) > 0.5);
    // Walks the curve in steps of 0.05 and requires that it never falls.
    double previous = 0;
    for (int i = 1; i <= 20; ++i) {
        const double v = proofEase(i / 20.0);
        QVERIFY(v >= previous);
        previous = v;
    }
}

void TestProofTiming::windowEdges_data()
{
    QTest::addColumn<WelcomeFeature>("feature");
    QTest::addColumn<QString>("part");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    // Times in ms over the 1300 ms play, as the timing table gives them.
    QTest::newRow("thumbnail 0-585") << WelcomeFeature::photo << "input" << 0.0 << 585.0;
    // As fractions of the play this is 0.40 to 0.55, since 520 / 1300 = 0.4 and 715 / 1300 = 0.55.
    QTest::newRow("title 520-715") << WelcomeFeature::photo << "title" << 520.0 << 715.0;
    QTest::newRow("line 1 650-832") << WelcomeFeature::youtube << "line1" << 650.0 << 832.0;
    QTest::newRow("line 2 780-962") << WelcomeFeature::document << "line2" << 780.0 << 962.0;
    QTest::newRow("line 3 910-1092") << WelcomeFeature::voice << "line3" << 910.0 << 1092.0;
    QTest::newRow("question 1066-1196") << WelcomeFeature::voice << "question" << 1066.0 << 1196.0;
    QTest::newRow("answer 1144-1300") << WelcomeFeature::voice << "answer" << 1144.0 << 1300.0;
    QTest::newRow("map lines 130-780") << WelcomeFeature::map << "mapLines" << 130.0 << 780.0;
    // Branches follow the same pattern with starts 156 ms apart and 195 ms each.
    QTest::newRow("branch 1 741-936") << WelcomeFeature::map << "branch1" << 741.0 << 936.0;
    QTest::newRow("branch 2 897-1092") << WelcomeFeature::map << "branch2" << 897.0 << 1092.0;
    QTest::newRow("branch 3 1053-1248") << WelcomeFeature::map << "branch3" << 1053.0 << 1248.0;
}

void TestProofTiming::windowEdges()
{
    QFETCH(WelcomeFeature, feature);
    QFETCH(QString, part);
    QFETCH(double, a);
    QFETCH(double, b);
    // The local column named part hides the function, so the call needs the leading colons.
    // Milliseconds are divided by 1300 to give t.
    const auto at = [&](double ms) { return ::part(proofFrame(feature, ms / 1300.0), part); };
    // A window that opens at 0 has no time before it, so this check is skipped for the thumbnail.
    if (a > 0)
        QCOMPARE(at(a - 1), 0.0);
    QCOMPARE(at(a), 0.0);
    // One millisecond inside each edge the part must be under way, which pins both limits to
    // within a millisecond.
    QVERIFY(at(a + 1) > 0);
    QVERIFY(at(b - 1) < 1);
    // The curve flattens towards its end, so 1 ms before the close the part is almost complete.
    QVERIFY(at(b - 1) > 0.99);
    QCOMPARE(at(b), 1.0);
    QCOMPARE(at(1300), 1.0);
    // Half way through the time an ease-out is past half of the movement. For the title this is
    // 617.5 ms, and a straight line would give just 0.5 and fail.
    const double middle = at((a + b) / 2);
    QVERIFY2(middle > 0.5 && middle < 1, qPrintable(QString::number(middle)));
}

void TestProofTiming::centreNodeGrows()
{
    QCOMPARE(proofFrame(WelcomeFeature::map, 0).centreScale, 0.85);
    // The centre node is at full size after a quarter of the play, 325 ms, before the first branch
    // starts at 741.
    QCOMPARE(proofFrame(WelcomeFeature::map, 0.25).centreScale, 1.0);
    QCOMPARE(proofFrame(WelcomeFeature::map, 1).centreScale, 1.0);
    const double early = proofFrame(WelcomeFeature::map, 0.1).centreScale;
    QVERIFY(early > 0.85 && early < 1.0);
}

void TestProofTiming::wave()
{
    // From 0.45 on, which is 585 ms, the bars no longer follow the formula but rest at these
    // heights. Both t values must give the same array.
    const std::array<double, kProofWaveBars> frozen{0.35, 0.55, 0.4, 0.7, 0.5, 0.85, 0.6,
                                                     0.45, 0.75, 0.55, 0.9, 0.65, 0.5, 0.8};
    QCOMPARE(proofWaveHeights(0.45), frozen);
    QCOMPARE(proofWaveHeights(1.0), frozen);
    // Moving before: the formula, held within 0.2..1.
    for (double t : {0.0, 0.1, 0.2, 0.449}) {
        const auto heights = proofWaveHeights(t);
        for (int i = 0; i < kProofWaveBars; ++i) {
            // The sine is mapped to 0..1 and then to 0.35..1. For bar 0 at t = 0 that is 0.5 *
            // 0.65 + 0.35 = 0.675. The 0.9 shifts each bar against its neighbour, and 40 * t makes
            // the wave travel.
            const double expected = (std::sin(0.9 * i + 40 * t) * 0.5 + 0.5) * 0.65 + 0.35;
            QCOMPARE(heights[size_t(i)], std::clamp(expected, 0.2, 1.0));
        }
    }
    // Guards against a wave that stands still while it should move.
    QVERIFY(proofWaveHeights(0.1) != proofWaveHeights(0.2));
}

void TestProofTiming::thumbnails_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<bool>("scanning");
    QTest::addColumn<int>("litBars");
    QTest::addColumn<bool>("scanBarShown");
    // Exactly at 0 nothing is scanned yet, but at 0.005 the first bar is already lit.
    QTest::newRow("start still") << 0.0 << false << 0 << false;
    QTest::newRow("early top bar first") << 0.005 << true << 1 << true;
    QTest::newRow("middle") << 0.15 << true << 3 << true;
    QTest::newRow("late all lit") << 0.3 << true << 4 << true;
    // The end of scanning belongs to the still state: at 0.45 itself the lit count drops from 4
    // back to 0.
    QTest::newRow("at 0.45 all grey") << 0.45 << false << 0 << false;
    QTest::newRow("at 0.5 scanning bar gone") << 0.5 << false << 0 << false;
}

void TestProofTiming::thumbnails()
{
    QFETCH(double, t);
    QFETCH(bool, scanning);
    QFETCH(int, litBars);
    QFETCH(bool, scanBarShown);
    const ProofFrame document = proofFrame(WelcomeFeature::document, t);
    // The document and the photo get separate columns although they use the same flag, so a change
    // to one feature's timing shows up alone.
    QCOMPARE(document.scanning, scanning);
    QCOMPARE(document.litBars, litBars);
    const ProofFrame photo = proofFrame(WelcomeFeature::photo, t);
    QCOMPARE(photo.scanning, scanBarShown);
    // The scan bar travels 54 units in step with the thumbnail's own progress, so an input of 0.5
    // puts it at 27.
    if (scanBarShown)
        QCOMPARE(photo.scanOffset, 54 * photo.input);
    // The lit bars follow the order from the top: never fewer as time goes on while scanning.
    if (scanning)
        QVERIFY(proofFrame(WelcomeFeature::document, t + 0.01).litBars >= litBars);
}

void TestProofTiming::entrance()
{
    // Opacity rises from 0 to 1 while the shift shrinks from 16 to 0, so the illustration arrives
    // in place just as it becomes solid.
    QCOMPARE(proofEntranceOpacity(0), 0.0);
    QCOMPARE(proofEntranceShift(0), 16.0);
    QCOMPARE(proofEntranceOpacity(1), 1.0);
    QCOMPARE(proofEntranceShift(1), 0.0);
    // Revealed parts use the same idea with half the distance, 8 down to 0.
    QCOMPARE(proofRevealShift(0), 8.0);
    QCOMPARE(proofRevealShift(1), 0.0);
    // YouTube's play button swells to 1.2 half way through its window and settles back.
    QCOMPARE(proofFrame(WelcomeFeature::youtube, 0).playScale, 1.0);
    // Allows a tiny difference, as the end value may carry floating-point rounding.
    QVERIFY(qAbs(proofFrame(WelcomeFeature::youtube, 1).playScale - 1.0) < 1e-9);
}

void TestProofTiming::absentParts()
{
    // The map has no note; only voice has chat bubbles.
    const ProofFrame map = proofFrame(WelcomeFeature::map, 1);
    // Taken at t = 1, where a part that belongs to the feature would be 1. A 0 here therefore
    // means absent and not merely late.
    QCOMPARE(map.title, 0.0);
    QCOMPARE(map.question, 0.0);
    const ProofFrame photo = proofFrame(WelcomeFeature::photo, 1);
    QCOMPARE(photo.question, 0.0);
    QCOMPARE(photo.answer, 0.0);
    QCOMPARE(photo.mapLines, 0.0);
}

void TestProofTiming::accessibleLabels_data()
{
    QTest::addColumn<WelcomeFeature>("feature");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("label");
    // Heading, lead-in and note lines are joined with a full stop and a space, and the last one
    // gets none. The map names only its centre, not its branches.
    QTest::newRow("map en") << WelcomeFeature::map << "en" << QStringLiteral("You said. Mind map: The cell");
    QTest::newRow("map my") << WelcomeFeature::map << "my" << QStringLiteral("သင် ပြောခဲ့တာ. စိတ်မြေပုံ: ဆဲလ်");
    QTest::newRow("photo en")
        << WelcomeFeature::photo << "en"
        << QStringLiteral("Image to text. Corvella wrote: Biology — the cell. The nucleus holds the DNA. "
                          "Mitochondria make the cell's energy. The membrane controls what goes in and out");
    QTest::newRow("document en")
        << WelcomeFeature::document << "en"
        << QStringLiteral("Document. Corvella wrote: Rental contract — key points. Rent: 800,000 Ks a month. "
                          "Deposit: two months' rent. Give 60 days' notice before leaving");
    // The spoken text ends in an ellipsis and still gets the joining full stop, which gives the
    // four dots. The question keeps its own mark with none added, and the answer follows it.
    QTest::newRow("voice en")
        << WelcomeFeature::voice << "en"
        << QStringLiteral("You said: um so for the q3 launch we gotta finalize the budget by friday and uh sarah's "
                          "handling the press release i think and we should probably loop in design before then…. "
                          "Corvella wrote: Q3 Launch Plan. Finalize budget by Friday. Sarah — draft press release. "
                          "Loop in design team this week. What did we decide about the Q3 budget? Finalize it by "
                          "Friday — and Sarah drafts the press release first.");
}

void TestProofTiming::accessibleLabels()
{
    QFETCH(WelcomeFeature, feature);
    QFETCH(QString, locale);
    QFETCH(QString, label);
    // The texts come from the locale passed in and not from the system language, so the result is
    // the same on any machine.
    QCOMPARE(proofAccessibleLabel(feature, lookupAppLocalizations(locale)), label);
}

QTEST_GUILESS_MAIN(TestProofTiming)
#include "tst_proof_timing.moc"
