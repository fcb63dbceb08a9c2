/*
 * Calls the text functions directly and compares whole strings, in English and in Burmese ("my").
 * Three tests are table driven: a _data slot lists rows of language, inputs and expected texts,
 * and the slot of the same name without the suffix runs once per row. The text functions take no
 * language argument, so the app locale is state shared by the tests, and each row sets it before
 * it builds a text. The last test has no table and switches the language halfway through.
 */
#include "core/l10n/current_app_locale.h"
#include "features/notes/folder_manager/folder_manager_texts.h"

#include <QTest>

#include <optional>

using namespace corvella;

// The counted texts of the folder manager and the move sheet: which form a number takes, and where a folder
// name stands in quotation marks.
class TestFolderManagerTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row as well as after each plain test, even when a check
    // failed, so a Burmese row can't pass its language on to the next one.
    void cleanup() { setCurrentAppLocale(QStringLiteral("en")); }

    void deleteConfirmation_data()
    {
        QTest::addColumn<QString>("language");
        // QFETCH needs the stored type to match the column exactly, so the rows spell out
        // std::optional<int>(0); a bare 0 would be stored as int and stop the test.
        QTest::addColumn<std::optional<int>>("count");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString en = QStringLiteral("en");
        const QString my = QStringLiteral("my");
        QTest::newRow("en, counts from the cache") << en << std::optional<int>() << QStringLiteral("Delete \"Work\"?")
            << QStringLiteral("Only the folder is deleted. Any notes in it are kept and move to Unfiled.");
        // Zero is a known count and differs from the empty optional above: 0 states that the
        // folder has no notes, while an empty count only speaks of "any notes in it".
        QTest::newRow("en, no notes") << en << std::optional<int>(0) << QStringLiteral("Delete \"Work\"?")
            << QStringLiteral("This folder has no notes in it.");
        // One note changes the verbs too: "is kept and moves" here, "are kept and move" for
        // twelve.
        QTest::newRow("en, one note") << en << std::optional<int>(1) << QStringLiteral("Delete \"Work\"?")
            << QStringLiteral("Only the folder is deleted. Its 1 note is kept and moves to Unfiled.");
        QTest::newRow("en, twelve notes") << en << std::optional<int>(12) << QStringLiteral("Delete \"Work\"?")
            << QStringLiteral("Only the folder is deleted. Its 12 notes are kept and move to Unfiled.");
        QTest::newRow("my, counts from the cache") << my << std::optional<int>() << QStringLiteral("\"Work\" ကို ဖျက်မလား။")
            << QStringLiteral("ဖိုင်တွဲကိုပဲ ဖျက်မှာပါ။ ထဲမှာ မှတ်စုရှိရင်လည်း မပျောက်ဘဲ ဖိုင်တွဲမဲ့ ထဲ ရောက်သွားပါမယ်။");
        QTest::newRow("my, no notes") << my << std::optional<int>(0) << QStringLiteral("\"Work\" ကို ဖျက်မလား။")
            << QStringLiteral("ဒီဖိုင်တွဲထဲမှာ မှတ်စု မရှိပါဘူး။");
        // The Burmese sentence is the same for 1 and 12 apart from the number.
        QTest::newRow("my, one note") << my << std::optional<int>(1) << QStringLiteral("\"Work\" ကို ဖျက်မလား။")
            << QStringLiteral("ဖိုင်တွဲကိုပဲ ဖျက်မှာပါ။ ထဲက မှတ်စု 1 ခုကတော့ မပျောက်ဘဲ ဖိုင်တွဲမဲ့ ထဲ ရောက်သွားပါမယ်။");
        QTest::newRow("my, twelve notes") << my << std::optional<int>(12) << QStringLiteral("\"Work\" ကို ဖျက်မလား။")
            << QStringLiteral("ဖိုင်တွဲကိုပဲ ဖျက်မှာပါ။ ထဲက မှတ်စု 12 ခုကတော့ မပျောက်ဘဲ ဖိုင်တွဲမဲ့ ထဲ ရောက်သွားပါမယ်။");
    }
    void deleteConfirmation()
    {
        QFETCH(QString, language);
        QFETCH(std::optional<int>, count);
        QFETCH(QString, title);
        QFETCH(QString, message);
        setCurrentAppLocale(language);
        const FolderDeleteConfirmation asked = folderDeleteConfirmation(QStringLiteral("Work"), count);
        QCOMPARE(asked.title, title);
        QCOMPARE(asked.message, message);
    }

    void movedToast_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::optional<QString>>("folder");
        QTest::addColumn<QString>("toast");
        // Typed as an optional so that the rows store what the "folder" column expects.
        const std::optional<QString> ideas = QStringLiteral("Ideas");
        // No folder means the notes were taken out of theirs, which selects the "Removed" texts.
        const std::optional<QString> unfiled;
        // A single note is not counted in the toast; from two on the number appears.
        QTest::newRow("en, one note to a folder") << QStringLiteral("en") << 1 << ideas << QStringLiteral("Moved to Ideas");
        QTest::newRow("en, two notes to a folder") << QStringLiteral("en") << 2 << ideas << QStringLiteral("Moved 2 notes to Ideas");
        QTest::newRow("en, one note out") << QStringLiteral("en") << 1 << unfiled << QStringLiteral("Removed from its folder");
        QTest::newRow("en, two notes out") << QStringLiteral("en") << 2 << unfiled
                                           << QStringLiteral("Removed 2 notes from their folders");
        // Burmese puts the folder name in quotation marks, where the English toast leaves it bare.
        QTest::newRow("my, one note to a folder") << QStringLiteral("my") << 1 << ideas
                                                  << QStringLiteral("\"Ideas\" ထဲ ရွှေ့ပြီးပါပြီ");
        QTest::newRow("my, two notes to a folder") << QStringLiteral("my") << 2 << ideas
                                                   << QStringLiteral("မှတ်စု 2 ခုကို \"Ideas\" ထဲ ရွှေ့ပြီးပါပြီ");
        QTest::newRow("my, one note out") << QStringLiteral("my") << 1 << unfiled << QStringLiteral("ဖိုင်တွဲထဲက ဖယ်ထုတ်ပြီးပါပြီ");
        QTest::newRow("my, two notes out") << QStringLiteral("my") << 2 << unfiled
                                           << QStringLiteral("မှတ်စု 2 ခုကို ဖိုင်တွဲထဲက ဖယ်ထုတ်ပြီးပါပြီ");
    }
    void movedToast()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(std::optional<QString>, folder);
        QFETCH(QString, toast);
        setCurrentAppLocale(language);
        // The qualifier is needed: inside this class the plain name finds the test slot, which
        // takes no arguments, and hides the function under test.
        QCOMPARE(corvella::movedToast(count, folder), toast);
    }

    void countedForms_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("folders");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("title");
        QTest::newRow("en, one") << QStringLiteral("en") << 1 << QStringLiteral("1 folder") << QStringLiteral("1 note")
                                 << QStringLiteral("Move to folder");
        // Zero takes the plural in both counts, yet the title falls back to the one without a
        // number, as it does for 1.
        QTest::newRow("en, none") << QStringLiteral("en") << 0 << QStringLiteral("0 folders") << QStringLiteral("0 notes")
                                  << QStringLiteral("Move to folder");
        // Eleven ends in the digit 1 but must still read as a plural, so a rule that looked only
        // at the last digit would fail here.
        QTest::newRow("en, eleven") << QStringLiteral("en") << 11 << QStringLiteral("11 folders") << QStringLiteral("11 notes")
                                    << QStringLiteral("Move 11 notes");
        QTest::newRow("my, one") << QStringLiteral("my") << 1 << QStringLiteral("ဖိုင်တွဲ 1 ခု") << QStringLiteral("မှတ်စု 1 ခု")
                                 << QStringLiteral("ဖိုင်တွဲသို့ ရွှေ့မယ်");
        QTest::newRow("my, eleven") << QStringLiteral("my") << 11 << QStringLiteral("ဖိုင်တွဲ 11 ခု")
                                    << QStringLiteral("မှတ်စု 11 ခု") << QStringLiteral("မှတ်စု 11 ခု ရွှေ့မယ်");
    }
    void countedForms()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, folders);
        QFETCH(QString, notes);
        QFETCH(QString, title);
        setCurrentAppLocale(language);
        QCOMPARE(folderCountText(count), folders);
        QCOMPARE(folderNoteCountText(count), notes);
        QCOMPARE(moveSheetTitle(count), title);
    }

    void reorderFailureKeepsTheReason()
    {
        // The reason is appended unchanged after the fixed sentence. English is expected without
        // being set here, so this line depends on cleanup() having restored it.
        QCOMPARE(folderOrderFailedText(QStringLiteral("No connection.")),
                 QStringLiteral("The new order wasn't saved. No connection."));
        setCurrentAppLocale(QStringLiteral("my"));
        QCOMPARE(folderDeletedText(QStringLiteral("Work")), QStringLiteral("\"Work\" ကို ဖျက်ပြီးပါပြီ"));
    }
};

// These tests need no window system, so the main function made here runs them with a
// QCoreApplication.
QTEST_GUILESS_MAIN(TestFolderManagerTexts)
#include "tst_folder_manager_texts.moc"
