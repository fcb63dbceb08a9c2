/*
 * Checks the small texts and colours around a note: the language label, the level colour, the
 * wording for removed audio and the stored count. Each is a table of inputs with the expected
 * result, and the texts are compared in English and Burmese. Where a value may be missing, the
 * table holds an empty QVariant, which the test turns into nullopt before the call.
 */
#include "core/l10n/app_localizations.h"
#include "features/notes/detail/note_chip_texts.h"

#include <QTest>

using namespace corvella;

class TestNoteChipTexts : public QObject
{
    Q_OBJECT

private slots:
    void languageLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        // The first three rows all mean that no translation was chosen, so they share the label
        // that an unknown code also falls back to.
        QTest::newRow("NONE") << "NONE" << "Original" << "မူရင်း";
        QTest::newRow("empty") << "" << "Original" << "မူရင်း";
        QTest::newRow("ORIGINAL") << "ORIGINAL" << "Original" << "မူရင်း";
        QTest::newRow("my in capitals") << "MY" << "Burmese" << "မြန်မာ";
        QTest::newRow("my") << "my" << "Burmese" << "မြန်မာ";
        QTest::newRow("ja") << "ja" << "Japanese" << "ဂျပန်";
        QTest::newRow("EN in capitals") << "EN" << "English" << "အင်္ဂလိပ်";
        // A language may be given by its full name as well as by its two-letter code.
        QTest::newRow("a stored code") << "french" << "French" << "ပြင်သစ်";
        QTest::newRow("an unknown code") << "xx" << "Original" << "မူရင်း";
    }
    void languageLabel()
    {
        QFETCH(QString, language);
        QFETCH(QString, english);
        QFETCH(QString, burmese);
        // Both languages are looked up by name, so the result doesn't depend on the machine's
        // locale.
        QCOMPARE(noteLanguageLabel(lookupAppLocalizations(QStringLiteral("en")), language), english);
        QCOMPARE(noteLanguageLabel(lookupAppLocalizations(QStringLiteral("my")), language), burmese);
    }

    void levelColor_data()
    {
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<QColor>("color");
        const QColor purple(0x67, 0x3A, 0xB7), orange(0xFF, 0x98, 0x00), green(0x4C, 0xAF, 0x50), grey(0x9E, 0x9E, 0x9E);
        QTest::newRow("HIGH") << QVariant("HIGH") << purple;
        QTest::newRow("pro") << QVariant("pro") << purple;
        // Case doesn't matter, and short and long spellings share a colour.
        QTest::newRow("medium in lower case") << QVariant("medium") << orange;
        QTest::newRow("MED") << QVariant("MED") << orange;
        QTest::newRow("LOW") << QVariant("LOW") << green;
        QTest::newRow("Light") << QVariant("Light") << green;
        // An unknown level gets the same grey as no level at all.
        QTest::newRow("other") << QVariant("extreme") << grey;
        QTest::newRow("none") << QVariant() << grey;
    }
    void levelColor()
    {
        QFETCH(QVariant, level);
        QFETCH(QColor, color);
        // The check comes first because toString on an invalid QVariant gives an empty string, and
        // a missing level would then be tested as an empty one.
        const std::optional<QString> given = level.isValid() ? std::optional<QString>(level.toString()) : std::nullopt;
        QCOMPARE(styleLevelColor(given), color);
    }

    void audioRemovedWording_data()
    {
        QTest::addColumn<QVariant>("days");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("burmese");
        QTest::newRow("none") << QVariant() << "Audio removed after its keep period"
                              << "သိမ်းထားချိန် ကုန်လို့ အသံဖိုင်ကို ဖယ်ထားပါတယ်";
        // Zero has wording of its own instead of "after 0 days".
        QTest::newRow("0") << QVariant(0) << "Audio removed after transcribing (your setting)"
                           << "သင့်ဆက်တင်အရ စာသားပြောင်းပြီးတာနဲ့ အသံဖိုင်ကို ဖယ်ထားပါတယ်";
        // English needs the singular here; the Burmese sentence is the same for 1 and 30 apart
        // from the number.
        QTest::newRow("1") << QVariant(1) << "Audio removed after 1 day (your setting)"
                           << "သင့်ဆက်တင်အရ 1 ရက်ပြည့်လို့ အသံဖိုင်ကို ဖယ်ထားပါတယ်";
        QTest::newRow("30") << QVariant(30) << "Audio removed after 30 days (your setting)"
                            << "သင့်ဆက်တင်အရ 30 ရက်ပြည့်လို့ အသံဖိုင်ကို ဖယ်ထားပါတယ်";
        // A negative number names no period, so the text is the one for a missing setting.
        QTest::newRow("-1, kept for good") << QVariant(-1) << "Audio removed after its keep period"
                                           << "သိမ်းထားချိန် ကုန်လို့ အသံဖိုင်ကို ဖယ်ထားပါတယ်";
    }
    void audioRemovedWording()
    {
        QFETCH(QVariant, days);
        QFETCH(QString, english);
        QFETCH(QString, burmese);
        // toInt on an invalid QVariant gives 0, which would wrongly select the "after
        // transcribing" wording for the first row.
        const std::optional<int> given = days.isValid() ? std::optional<int>(days.toInt()) : std::nullopt;
        QCOMPARE(audioRemovedText(lookupAppLocalizations(QStringLiteral("en")), given), english);
        QCOMPARE(audioRemovedText(lookupAppLocalizations(QStringLiteral("my")), given), burmese);
    }

    void shownCount_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("count");
        QTest::newRow("missing") << QVariant() << 0;
        QTest::newRow("2") << QVariant("2") << 2;
        // Text that isn't a number counts as never shown, just like a missing entry, so a damaged
        // value can't stop the page.
        QTest::newRow("abc") << QVariant("abc") << 0;
        QTest::newRow("3") << QVariant("3") << 3;
        QTest::newRow("empty") << QVariant("") << 0;
    }
    void shownCount()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, count);
        // Keeps "nothing stored" apart from "stored but empty"; both have to give 0.
        const std::optional<QString> given = stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt;
        QCOMPARE(shownCountFrom(given), count);
    }
};

QTEST_MAIN(TestNoteChipTexts)
#include "tst_note_chip_texts.moc"
