/*
 * Checks how a dictation's language and style are named, shown and remembered. Free text for a
 * language is turned into a table code, codes give names and flags, and these combine with a style
 * label into a short tag. Styles have two spellings that must not be mixed up, a wire value for
 * storage and rows, and a label for people. The last two tests run the notifier over a Preferences
 * file in a temporary folder, where the choice must show at once and be found again by a second
 * notifier on the same store.
 */
#include "core/l10n/app_localizations.h"
#include "domain/dictation/models/dictation_languages.h"
#include "domain/dictation/models/dictation_output.h"
#include "domain/dictation/state/dictation_output_notifier.h"
#include "optional_text_metatype.h"
#include "preferences/preferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

using OptionalText = std::optional<QString>;

} // namespace

Q_DECLARE_METATYPE(corvella::DictationStyle)

class TestDictationOutput : public QObject
{
    Q_OBJECT

private slots:
    void spokenLanguagesBecomeTableCodes_data()
    {
        QTest::addColumn<OptionalText>("spoken");
        QTest::addColumn<OptionalText>("code");
        // "NONE" is the code of the Burmese row, while the absence of a language is an empty
        // optional. Treating the two alike would lose Burmese.
        QTest::newRow("Burmese by name") << OptionalText("Burmese") << OptionalText("NONE");
        // A second name leads to the same row, after trimming and without regard to case.
        QTest::newRow("myanmar with spaces") << OptionalText(" myanmar ") << OptionalText("NONE");
        QTest::newRow("english in lower case") << OptionalText("english") << OptionalText("ENGLISH");
        // The space and brackets shrink to a single underscore, with none left at the end.
        QTest::newRow("words and brackets") << OptionalText("Chinese (Traditional)") << OptionalText("CHINESE_TRADITIONAL");
        // Text that matches no row is passed on as it came and not upper-cased, so "en" does not
        // turn into "EN".
        QTest::newRow("a code of no row stays") << OptionalText("en") << OptionalText("en");
        QTest::newRow("trimmed when unknown") << OptionalText("  Klingon ") << OptionalText("Klingon");
        // Blank text means no language at all, so the result is an empty optional and not an empty
        // string.
        QTest::newRow("spaces") << OptionalText("   ") << OptionalText();
        QTest::newRow("empty") << OptionalText("") << OptionalText();
        QTest::newRow("none") << OptionalText() << OptionalText();
    }
    void spokenLanguagesBecomeTableCodes()
    {
        QFETCH(OptionalText, spoken);
        QFETCH(OptionalText, code);
        QCOMPARE(dictationLanguageCodeFor(spoken), code);
    }

    void tagsShowTargetSpokenSideAndStyle_data()
    {
        QTest::addColumn<OptionalText>("language");
        QTest::addColumn<DictationStyle>("style");
        QTest::addColumn<OptionalText>("spoken");
        QTest::addColumn<OptionalText>("tag");
        // With nothing to tell, the tag is an empty optional, so a caller can tell "no tag" from a
        // text.
        QTest::newRow("as spoken in every way") << OptionalText("ORIGINAL") << DictationStyle::asSpoken << OptionalText() << OptionalText();
        QTest::newRow("no language") << OptionalText() << DictationStyle::asSpoken << OptionalText() << OptionalText();
        QTest::newRow("Japanese") << OptionalText("JAPANESE") << DictationStyle::asSpoken << OptionalText() << OptionalText("→ 🇯🇵");
        // The arrow belongs to a translation; a style by itself shows just its label.
        QTest::newRow("formal only") << OptionalText("ORIGINAL") << DictationStyle::formal << OptionalText() << OptionalText("Formal");
        // Language and style are joined by " · ", and that separator appears only when both are
        // present.
        QTest::newRow("English, casual") << OptionalText("ENGLISH") << DictationStyle::casual << OptionalText() << OptionalText("→ 🇺🇸 · Casual");
        // A known spoken language goes before the arrow, and the code "NONE" shows the flag of
        // Myanmar.
        QTest::newRow("from Burmese") << OptionalText("ENGLISH") << DictationStyle::asSpoken << OptionalText("NONE") << OptionalText("🇲🇲 → 🇺🇸");
        // A spoken language equal to the target is dropped, since "🇺🇸 → 🇺🇸" would say nothing.
        QTest::newRow("spoken is the target") << OptionalText("ENGLISH") << DictationStyle::asSpoken << OptionalText("ENGLISH") << OptionalText("→ 🇺🇸");
        // A code without a table row has no flag and is printed as it stands, on the spoken side
        // here and on the target side in the next row.
        QTest::newRow("spoken code of no row") << OptionalText("ENGLISH") << DictationStyle::asSpoken << OptionalText("en") << OptionalText("en → 🇺🇸");
        QTest::newRow("target of no row") << OptionalText("ELVISH") << DictationStyle::excited << OptionalText() << OptionalText("→ ELVISH · Excited!");
    }
    void tagsShowTargetSpokenSideAndStyle()
    {
        QFETCH(OptionalText, language);
        QFETCH(DictationStyle, style);
        QFETCH(OptionalText, spoken);
        QFETCH(OptionalText, tag);
        // The English texts are chosen directly, so the expected labels do not depend on the
        // locale of the machine.
        const AppLocalizationsEn english;
        QCOMPARE(dictationOutputTag(english, language, style, spoken), tag);
    }

    void namesAndFlagsOfCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("named");
        QTest::addColumn<OptionalText>("flag");
        // ORIGINAL is a valid choice but not a language, so it has neither a name nor a flag.
        QTest::newRow("ORIGINAL") << "ORIGINAL" << false << OptionalText();
        QTest::newRow("no row") << "KLINGON" << false << OptionalText();
        // This lookup is exact. Loose spellings have to go through dictationLanguageCodeFor first,
        // which turns "english" into "ENGLISH".
        QTest::newRow("case matters") << "japanese" << false << OptionalText();
        QTest::newRow("Japanese") << "JAPANESE" << true << OptionalText("🇯🇵");
        QTest::newRow("Burmese") << "NONE" << true << OptionalText("🇲🇲");
    }
    void namesAndFlagsOfCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, named);
        QFETCH(OptionalText, flag);
        // Just the presence of a name is checked, so the wording can change without touching this
        // table.
        QCOMPARE(dictationLanguageName(code).has_value(), named);
        QCOMPARE(dictationLanguageFlag(code), flag);
    }

    void stylesReadFromTheirWireValue_data()
    {
        QTest::addColumn<OptionalText>("wire");
        QTest::addColumn<DictationStyle>("style");
        QTest::newRow("none") << OptionalText() << DictationStyle::asSpoken;
        QTest::newRow("formal") << OptionalText("formal") << DictationStyle::formal;
        QTest::newRow("casual") << OptionalText("casual") << DictationStyle::casual;
        QTest::newRow("very casual") << OptionalText("very_casual") << DictationStyle::veryCasual;
        QTest::newRow("excited") << OptionalText("excited") << DictationStyle::excited;
        // "Formal" is the label from the tags; the wire value is "formal". Reading matches case
        // and falls back to asSpoken instead of failing.
        QTest::newRow("a label is no wire value") << OptionalText("Formal") << DictationStyle::asSpoken;
        QTest::newRow("unknown") << OptionalText("grumpy") << DictationStyle::asSpoken;
    }
    void stylesReadFromTheirWireValue()
    {
        QFETCH(OptionalText, wire);
        QFETCH(DictationStyle, style);
        QCOMPARE(dictationStyleFromWire(wire), style);
        // The way back is checked for the other styles alone: no value, "Formal" and "grumpy" all
        // read as asSpoken, so it has no single wire value to return to.
        if (style != DictationStyle::asSpoken)
            QCOMPARE(dictationStyleWire(style), wire);
    }

    void theChoiceIsKeptInThePreferences_data()
    {
        QTest::addColumn<OptionalText>("storedLanguage");
        QTest::addColumn<OptionalText>("storedStyle");
        QTest::addColumn<QString>("language");
        QTest::addColumn<DictationStyle>("style");
        QTest::newRow("nothing stored") << OptionalText() << OptionalText() << "ORIGINAL" << DictationStyle::asSpoken;
        QTest::newRow("both stored") << OptionalText("JAPANESE") << OptionalText("formal") << "JAPANESE" << DictationStyle::formal;
        // A stored style that cannot be read counts as asSpoken, so an odd value in the file does
        // not stop the notifier from loading.
        QTest::newRow("a style that is no wire value") << OptionalText() << OptionalText("shouty") << "ORIGINAL" << DictationStyle::asSpoken;
    }
    void theChoiceIsKeptInThePreferences()
    {
        QFETCH(OptionalText, storedLanguage);
        QFETCH(OptionalText, storedStyle);
        QFETCH(QString, language);
        QFETCH(DictationStyle, style);
        // Declared before the preferences, so the folder is removed after the object that uses a
        // file in it is gone.
        QTemporaryDir dir;
        Preferences preferences(dir.filePath("prefs.ini"));
        // The key is written just for rows that have a value, which keeps "nothing stored" a truly
        // absent key.
        if (storedLanguage)
            preferences.setString(DictationOutputNotifier::languageKey, *storedLanguage);
        if (storedStyle)
            preferences.setString(DictationOutputNotifier::styleKey, *storedStyle);
        // The store is filled before the notifier is built, as when the app starts with a choice
        // saved earlier.
        const DictationOutputNotifier notifier(&preferences);
        QCOMPARE(notifier.output(), DictationOutput(language, style));
    }

    void changesAreSeenAtOnceAndStored()
    {
        QTemporaryDir dir;
        Preferences preferences(dir.filePath("prefs.ini"));
        DictationOutputNotifier notifier(&preferences);
        // The spy is attached after construction, so its count covers the setters alone.
        QSignalSpy changed(&notifier, &DictationOutputNotifier::changed);

        // WHEN a language and a style are chosen THEN both are the state and the store's.
        notifier.setLanguage(QStringLiteral("JAPANESE"));
        notifier.setStyle(DictationStyle::formal);
        // One signal per setter: the language change and the style change give two.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(notifier.output(), DictationOutput("JAPANESE", DictationStyle::formal));
        QVERIFY(notifier.output().translates());
        // The store must hold the wire value "formal", which dictationStyleFromWire can read back;
        // the label "Formal" would load as asSpoken.
        QCOMPARE(preferences.getString(DictationOutputNotifier::styleKey), OptionalText("formal"));

        // WHEN "as spoken" and "ORIGINAL" are chosen again THEN the style key goes and "ORIGINAL" is stored.
        notifier.setStyle(DictationStyle::asSpoken);
        notifier.setLanguage(QStringLiteral("ORIGINAL"));
        // The two defaults are stored differently: asSpoken is the absence of its key, while
        // ORIGINAL is written out by name.
        QVERIFY(!preferences.contains(DictationOutputNotifier::styleKey));
        QCOMPARE(preferences.getString(DictationOutputNotifier::languageKey), OptionalText("ORIGINAL"));
        // ORIGINAL has no wire form, in line with written rows that leave output_language out.
        QCOMPARE(notifier.output().wireLanguage(), OptionalText());
        // A second notifier on the same store must arrive at the default choice from an absent
        // style key and a stored "ORIGINAL".
        QCOMPARE(DictationOutputNotifier(&preferences).output(), DictationOutput());
    }
};

QTEST_GUILESS_MAIN(TestDictationOutput)
#include "tst_dictation_output.moc"
