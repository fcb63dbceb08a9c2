/*
 * Checks how a note's language text becomes a label in the app's language. Each table row holds
 * one written form and the labels expected from the English and the Burmese localizations, and the
 * test body runs once per row and looks up both. Codes, names and pairs are translated, while text
 * that can't be resolved must come back unchanged.
 */
#include "core/l10n/app_localizations.h"
#include "features/notes/meta/note_language_label.h"

#include <QTest>

using namespace corvella;

class TestNoteLanguageLabel : public QObject
{
    Q_OBJECT

private slots:
    void label_data()
    {
        // Column names and types must match the QFETCH lines in label(), which look them up by
        // name at run time.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        QTest::newRow("short code") << "my" << "Burmese" << "မြန်မာ";
        QTest::newRow("code in capitals") << "EN" << "English" << "အင်္ဂလိပ်";
        QTest::newRow("with form") << "Burmese (with English)" << "Burmese with English" << "မြန်မာ နှင့် အင်္ဂလိပ်";
        QTest::newRow("and form, any case") << "English (AND Japanese)" << "English with Japanese" << "အင်္ဂလိပ် နှင့် ဂျပန်";
        QTest::newRow("plus form") << "en (+ th)" << "English with Thai" << "အင်္ဂလိပ် နှင့် ထိုင်း";
        QTest::newRow("joined with plus") << "en+my" << "English with Burmese" << "အင်္ဂလိပ် နှင့် မြန်မာ";
        QTest::newRow("joined with slash") << "English / Japanese" << "English with Japanese" << "အင်္ဂလိပ် နှင့် ဂျပန်";
        QTest::newRow("joined with ampersand") << "ja & ko" << "Japanese with Korean" << "ဂျပန် နှင့် ကိုရီးယား";
        QTest::newRow("three parts stay as written") << "en, ja, ko" << "en, ja, ko" << "en, ja, ko";
        // The part after the plus is empty, so even the known code "en" is left untranslated.
        QTest::newRow("an empty part stays as written") << "en +" << "en +" << "en +";
        QTest::newRow("unknown language") << "Klingon" << "Klingon" << "Klingon";
        QTest::newRow("original is never a language") << "original" << "original" << "original";
        QTest::newRow("blanks trimmed") << "  jp  " << "Japanese" << "ဂျပန်";
        QTest::newRow("English name of a language") << "german" << "German" << "ဂျာမန်";
        QTest::newRow("myanmar alias") << "Myanmar" << "Burmese" << "မြန်မာ";
        // Each half is resolved by itself: "Klingon" stays, while "en" and the joining word are
        // still translated.
        QTest::newRow("unknown half of a pair as written") << "Klingon + en" << "Klingon with English" << "Klingon နှင့် အင်္ဂလိပ်";
    }
    void label()
    {
        QFETCH(QString, language);
        QFETCH(QString, english);
        QFETCH(QString, burmese);
        QCOMPARE(note_meta::noteLanguageLabel(lookupAppLocalizations(QStringLiteral("en")), language), english);
        QCOMPARE(note_meta::noteLanguageLabel(lookupAppLocalizations(QStringLiteral("my")), language), burmese);
    }

    void singleLabelKeepsAnEmptyTokenAsGiven()
    {
        // Unlike "  jp  ", which loses its blanks, a token of blanks alone keeps both spaces.
        QCOMPARE(note_meta::singleLanguageLabel(lookupAppLocalizations(QStringLiteral("en")), QStringLiteral("  ")),
                 QStringLiteral("  "));
    }
};

QTEST_GUILESS_MAIN(TestNoteLanguageLabel)
#include "tst_note_language_label.moc"
