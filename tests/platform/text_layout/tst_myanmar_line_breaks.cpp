/*
 * Checks where Burmese text may wrap, both through Qt's own text layout and by asking the break
 * rule directly. The layout test first makes lines so narrow that every allowed break is taken and
 * compares the pieces with the expected ones. It then sweeps wider lines in a mode that may cut
 * words and requires each line to start at one of the same places. The rule test asks about single
 * positions and tells "no break" apart from "not judged".
 */
#include "text_layout/myanmar_line_breaks.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

using namespace corvella;

namespace {

// Shared by the layout and the width measurements, so that a piece measured as fitting also fits
// when laid out.
QFont burmeseFont()
{
    QFont font(QStringLiteral("Noto Sans Myanmar"));
    font.setPixelSize(15);
    return font;
}

// Where the lines of the text start when laid out at the given width.
QList<int> lineStarts(const QString &text, QTextOption::WrapMode mode, qreal width)
{
    QTextLayout layout(text, burmeseFont());
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where this line ends, and so where the next createLine starts; it has
        // to be set before the loop goes on.
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

// The pieces a line too narrow for any of them cuts the text into: every break opportunity taken, joined
// by "|". Spaces stay at the end of the piece before them, as Qt lays them out.
QString piecesAtNarrowestWidth(const QString &text)
{
    // In a line one pixel wide, WordWrap lets a piece overflow rather than cut it, so lines end
    // only at break opportunities.
    const QList<int> starts = lineStarts(text, QTextOption::WordWrap, 1);
    QStringList pieces;
    // Each piece runs up to the next start, and the last passes -1, which mid takes as the rest.
    // Starts 0 and 2 in a text of five code units give mid(0, 2) and mid(2, -1).
    for (qsizetype i = 0; i < starts.size(); ++i)
        pieces << text.mid(starts[i], i + 1 < starts.size() ? starts[i + 1] - starts[i] : -1);
    return pieces.join(u'|');
}

} // namespace

class TestMyanmarLineBreaks : public QObject
{
    Q_OBJECT

private slots:
    void correctionIsInForce() { QVERIFY(syllableLineBreaksActive()); }

    void linesBreakOnlyBetweenSyllables_data()
    {
        QTest::addColumn<QString>("text");
        // The pieces have to add up to the text exactly, spaces included, because the allowed
        // offsets are summed from their lengths.
        QTest::addColumn<QString>("pieces");
        QTest::newRow("closing consonant stays with its syllable") << u"ပါတယ်"_qs << u"ပါ|တယ်"_qs;
        QTest::newRow("formal ending") << u"ဖြစ်သည်"_qs << u"ဖြစ်|သည်"_qs;
        QTest::newRow("word of open syllables") << u"အဓိက"_qs << u"အ|ဓိ|က"_qs;
        QTest::newRow("medials and tone marks") << u"ကျွန်တော်"_qs << u"ကျွန်|တော်"_qs;
        QTest::newRow("kinzi stays with the syllable before it") << u"တနင်္ဂနွေ"_qs << u"တ|နင်္ဂ|နွေ"_qs;
        QTest::newRow("stacked consonant under a virama") << u"သတ္တဝါ"_qs << u"သတ္တ|ဝါ"_qs;
        QTest::newRow("done button") << u"ပြီးပြီ"_qs << u"ပြီး|ပြီ"_qs;
        QTest::newRow("no break before the full stop") << u"ဒီနေ့။နောက်"_qs << u"ဒီ|နေ့။|နောက်"_qs;
        QTest::newRow("asat after the dot below") << u"လင့်ခ်"_qs << u"လင့်ခ်"_qs;
        QTest::newRow("burmese digits keep their number") << u"၁၂၃ ခု"_qs << u"၁၂၃ |ခု"_qs;
        QTest::newRow("share sheet sentence")
            << u"လင့်ခ်ကို ကူးယူလိုက်ပါတယ်"_qs << u"လင့်ခ်|ကို |ကူး|ယူ|လိုက်|ပါ|တယ်"_qs;
        // The ordinary space still allows a break after it; the no-break space ties the digit to
        // its classifier.
        QTest::newRow("count and classifier stay together") << u"မှတ်စု 0\u00A0ခု"_qs << u"မှတ်|စု |0\u00A0ခု"_qs;
        QTest::newRow("mixed with latin") << u"Work ထဲမှာ"_qs << u"Work |ထဲ|မှာ"_qs;
    }
    void linesBreakOnlyBetweenSyllables()
    {
        QFETCH(QString, text);
        QFETCH(QString, pieces);
        QCOMPARE(piecesAtNarrowestWidth(text), pieces);

        // A wrap that may cut a word anywhere (Qt Quick's Text.Wrap) also keeps to those places at every
        // width where the widest piece fits.
        QList<int> allowed{0};
        qreal widest = 0;
        const QFontMetricsF metrics(burmeseFont());
        for (const QString &piece : pieces.split(u'|')) {
            // Running sums of the piece lengths: pieces of 2 and 3 code units give 0, 2 and 5, the
            // last being the end of the text.
            allowed << allowed.last() + int(piece.size());
            widest = qMax(widest, metrics.horizontalAdvance(piece));
        }
        const qreal whole = metrics.horizontalAdvance(text);
        // Below the widest piece this mode may rightly cut inside it, so the sweep starts just
        // above. It ends before the whole text fits on one line, and a text of a single piece
        // skips the loop.
        for (qreal width = widest + 2; width < whole; width += 3) {
            for (int start : lineStarts(text, QTextOption::WrapAtWordBoundaryOrAnywhere, width))
                QVERIFY2(allowed.contains(start), qPrintable(u"a line starts at %1 at width %2"_qs.arg(start).arg(width)));
        }
    }

    void ruleJudgesOnlyBetweenBurmeseCodePoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("expected"); // -1: not judged, 0: no break, 1: break
        QTest::newRow("start of text") << u"ပါ"_qs << 0 << -1;
        QTest::newRow("after a space") << u"a ပါ"_qs << 2 << -1;
        QTest::newRow("before latin") << u"ပါa"_qs << 2 << -1;
        QTest::newRow("before a vowel sign") << u"ပါ"_qs << 1 << 0;
        QTest::newRow("before a consonant closed by asat") << u"တယ်"_qs << 1 << 0;
        QTest::newRow("before a new syllable") << u"ပါတ"_qs << 2 << 1;
        // A no-break space is judged although it is not Burmese: position 2 lies just after it,
        // and position 1 between the digit and it.
        QTest::newRow("after a no-break space") << u"0\u00A0ခု"_qs << 2 << 0;
        QTest::newRow("before a no-break space") << u"0\u00A0ခု"_qs << 1 << 0;
    }
    void ruleJudgesOnlyBetweenBurmeseCodePoints()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, expected);
        const std::optional<bool> judged = myanmarLineBreakBefore(text, pos);
        QCOMPARE(judged.has_value() ? int(*judged) : -1, expected);
    }
};

// Fonts and text layout need a GUI application, which the guiless main would not create.
QTEST_MAIN(TestMyanmarLineBreaks)
#include "tst_myanmar_line_breaks.moc"
