/*
 * Checks how a legal sentence with link markers is cut into plain and link pieces, and how those
 * links get their address and label. Hand-made templates cover the edge cases of parseLegalLine,
 * then the real English and Burmese templates go through the same parser.
 */
#include "core/l10n/app_localizations.h"
#include "features/auth/legal_line.h"

#include <QtTest>

using namespace corvella;

// Lets a piece list be a test data column. The macro specialises a Qt template, so it has to stand
// outside any namespace.
Q_DECLARE_METATYPE(QList<LegalPiece>)

namespace {

LegalPiece plain(const QString &text)
{
    return {LegalPiece::plain, text, {}};
}

// The text stays empty because a link's wording comes from legalLinkLabel; tail is the punctuation
// that stays attached to the link.
LegalPiece link(LegalPiece::Kind kind, const QString &tail = {})
{
    return {kind, {}, tail};
}

// Gives a failed comparison a readable form: a link with a full stop prints as its kind number
// followed by [|.].
QString describe(const QList<LegalPiece> &pieces)
{
    QStringList parts;
    // Text and tail go into one arg call, which fills both in a single pass, so a percent sequence
    // inside the text is not taken for a placeholder.
    for (const LegalPiece &p : pieces)
        parts << QStringLiteral("%1[%2|%3]").arg(int(p.kind)).arg(p.text, p.tail);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestLegalLine : public QObject
{
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void templatesOfBothLanguages_data();
    void templatesOfBothLanguages();
    void addresses();
};

void TestLegalLine::parses_data()
{
    const QString t = QString(kTermsMarker);
    const QString p = QString(kPrivacyMarker);
    QTest::addColumn<QString>("lineTemplate");
    QTest::addColumn<QList<LegalPiece>>("pieces");
    QTest::newRow("no marker") << QStringLiteral("  just text  ") << QList<LegalPiece>{plain("just text")};
    // An empty template gives an empty list, not a list with one empty piece.
    QTest::newRow("empty") << QString() << QList<LegalPiece>{};
    QTest::newRow("marker at the end") << ("See " + t) << QList<LegalPiece>{plain("See"), link(LegalPiece::terms)};
    // The space after the marker is dropped, which leaves the two characters ".)" as the tail. The
    // next row leaves "..." and so gets a plain piece of its own.
    QTest::newRow("two-character tail kept") << (t + " .)") << QList<LegalPiece>{link(LegalPiece::terms, ".)")};
    QTest::newRow("three characters are a piece")
        << (t + " ...") << QList<LegalPiece>{link(LegalPiece::terms), plain("...")};
    // Pieces follow the order of the template, whichever link comes first.
    QTest::newRow("privacy first") << (p + " then " + t + ".")
                                   << QList<LegalPiece>{link(LegalPiece::privacy), plain("then"),
                                                        link(LegalPiece::terms, ".")};
    // No empty plain piece appears between two markers that touch.
    QTest::newRow("adjacent links") << (t + p) << QList<LegalPiece>{link(LegalPiece::terms), link(LegalPiece::privacy)};
}

void TestLegalLine::parses()
{
    QFETCH(QString, lineTemplate);
    QFETCH(QList<LegalPiece>, pieces);
    const QList<LegalPiece> parsed = parseLegalLine(lineTemplate);
    QVERIFY2(parsed == pieces, qPrintable(describe(parsed)));
}

void TestLegalLine::templatesOfBothLanguages_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QList<LegalPiece>>("pieces");
    // English ends with the privacy link carrying its full stop, so "." never sits alone on a line.
    QTest::newRow("en") << QStringLiteral("en")
                        << QList<LegalPiece>{plain("By continuing, you agree to our"), link(LegalPiece::terms),
                                             plain("and"), link(LegalPiece::privacy, ".")};
    // The words after the privacy marker are too long for a tail, so this line has five pieces
    // where English has four.
    QTest::newRow("my") << QStringLiteral("my")
                        << QList<LegalPiece>{plain(QStringLiteral("ဆက်သွားခြင်းဖြင့် Corvella ရဲ့")),
                                             link(LegalPiece::terms), plain(QStringLiteral("နဲ့")),
                                             link(LegalPiece::privacy),
                                             plain(QStringLiteral("ကို သဘောတူပါတယ်။"))};
}

void TestLegalLine::templatesOfBothLanguages()
{
    QFETCH(QString, locale);
    QFETCH(QList<LegalPiece>, pieces);
    // Takes the template from the translation itself, so a marker lost or moved there fails this
    // test.
    const QList<LegalPiece> parsed = parseLegalLine(legalLineTemplate(lookupAppLocalizations(locale)));
    QVERIFY2(parsed == pieces, qPrintable(describe(parsed)));
}

void TestLegalLine::addresses()
{
    // The base address may or may not end in a slash; both forms must give exactly one slash
    // before the path.
    QCOMPARE(legalLinkAddress(LegalPiece::terms, QStringLiteral("https://corvella.example")),
             QStringLiteral("https://corvella.example/terms"));
    QCOMPARE(legalLinkAddress(LegalPiece::privacy, QStringLiteral("https://corvella.example/")),
             QStringLiteral("https://corvella.example/privacy"));
    const AppLocalizations &my = lookupAppLocalizations(QStringLiteral("my"));
    QCOMPARE(legalLinkLabel(LegalPiece::terms, my), QStringLiteral("ဝန်ဆောင်မှု စည်းမျဉ်းများ"));
    QCOMPARE(legalLinkLabel(LegalPiece::privacy, lookupAppLocalizations(QStringLiteral("en"))),
             QStringLiteral("Privacy Policy"));
}

QTEST_GUILESS_MAIN(TestLegalLine)
#include "tst_legal_line.moc"
