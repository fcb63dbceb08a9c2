// The notes list's counted texts and the folder label, in both languages.
#include "expected_device_word.h"
#include "core/l10n/app_localizations.h"
#include "core/models/folder_key.h"
#include "features/notes/list/notes_list_texts.h"
#include "notes_list_fixture.h"

#include <QtTest>

using namespace corvella;
using corvella::test::expectedDeviceWord;

// Qt Test runs a slot once per row of the slot with the same name plus _data. QFETCH looks a
// column up by name and type at run time, so renaming or retyping a column in one slot without the
// other fails the test and not the build.
class TestNotesListTexts : public QObject
{
    Q_OBJECT

private slots:
    void countedTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("onDevice");
        QTest::addColumn<QString>("inFolder");
        QTest::addColumn<QString>("waiting");

        // Zero takes the plural in the plain counts ("0 notes") but has its own wording in the
        // match texts ("No matches"), so a text built from singular and plural alone would fail
        // this row.
        QTest::newRow("en 0") << "en" << 0 << "0 notes" << "No matches on this device" << "No matches in Work"
                              << "0 notes waiting to sync";
        QTest::newRow("en 1") << "en" << 1 << "1 note" << "1 match on this device" << "1 match in Work"
                              << "1 note waiting to sync";
        QTest::newRow("en 3") << "en" << 3 << "3 notes" << "3 matches on this device" << "3 matches in Work"
                              << "3 notes waiting to sync";
        // The zero rule differs in Burmese: the device text still gives the number 0, and only the
        // folder text changes to a "not found" sentence. In the first text a no-break space
        // (U+00A0) joins the number to its counting word, while the other texts use an ordinary
        // space. QCOMPARE tells the two apart, so they can't be swapped.
        QTest::newRow("my 0") << "my" << 0 << u"မှတ်စု 0\u00A0ခု"_qs << "ဒီစက်ထဲမှာ 0 ခု တွေ့ပါတယ်" << "Work ထဲမှာ မတွေ့ပါဘူး"
                              << "မှတ်စု 0 ခု sync လုပ်ဖို့ စောင့်နေပါတယ်";
        QTest::newRow("my 1") << "my" << 1 << u"မှတ်စု 1\u00A0ခု"_qs << "ဒီစက်ထဲမှာ 1 ခု တွေ့ပါတယ်" << "Work ထဲမှာ 1 ခု တွေ့ပါတယ်"
                              << "မှတ်စု 1 ခု sync လုပ်ဖို့ စောင့်နေပါတယ်";
        QTest::newRow("my 3") << "my" << 3 << u"မှတ်စု 3\u00A0ခု"_qs << "ဒီစက်ထဲမှာ 3 ခု တွေ့ပါတယ်" << "Work ထဲမှာ 3 ခု တွေ့ပါတယ်"
                              << "မှတ်စု 3 ခု sync လုပ်ဖို့ စောင့်နေပါတယ်";
    }

    void countedTexts()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, notes);
        QFETCH(QString, onDevice);
        QFETCH(QString, inFolder);
        QFETCH(QString, waiting);
        const AppLocalizations &l10n = lookupAppLocalizations(language);
        QCOMPARE(notesCountText(l10n, count), notes);
        // No folder name means the matches were counted on the whole device. With a name, the same
        // function switches to the folder sentence and puts the name in untranslated, as "Work" in
        // the Burmese rows shows.
        QCOMPARE(localMatchesText(l10n, count, std::nullopt), onDevice);
        QCOMPARE(localMatchesText(l10n, count, QStringLiteral("Work")), inFolder);
        QCOMPARE(notesWaitingToSyncText(l10n, count), waiting);
    }

    void folderLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key"); // empty: no filter
        QTest::addColumn<bool>("foldersLoaded");
        QTest::addColumn<QString>("expected"); // empty: no label

        QTest::newRow("no filter") << "en" << "" << true << "";
        QTest::newRow("loaded folder") << "en" << "f1" << true << "Work";
        QTest::newRow("unfiled") << "en" << kUnfiledFolderKey << true << "Unfiled";
        // The key is set but there is no list to look it up in. The label then reads "Unfiled" and
        // is not left out, because a filter is still active.
        QTest::newRow("folders not loaded yet") << "en" << "f1" << false << "Unfiled";
        // The loaded list holds f1 alone, so looking up f9 finds nothing and ends in the same
        // fallback as a list that has not loaded.
        QTest::newRow("folder gone") << "en" << "f9" << true << "Unfiled";
        QTest::newRow("my unfiled") << "my" << kUnfiledFolderKey << true << "ဖိုင်တွဲမဲ့";
    }

    void folderLabel()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(bool, foldersLoaded);
        QFETCH(QString, expected);
        // An unset optional means the folders have not loaded, which is different from a loaded
        // list with no folders in it.
        std::optional<QList<Folder>> folders;
        if (foldersLoaded)
            folders = QList<Folder>{corvella::testing::listFolder("f1", "Work")};
        // Table cells are plain strings, so an empty key is turned into "no filter" here. The
        // result goes the other way below, where a missing label is compared as an empty string.
        const std::optional<QString> filter = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
        QCOMPARE(notesFolderLabel(lookupAppLocalizations(language), filter, folders).value_or(QString()), expected);
    }

    void searchTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("folder"); // empty: no filter
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("escalation");

        QTest::newRow("en all notes") << "en" << "" << "Search your notes..." << "Search every note for “tax forms”";
        // The hint takes a label that is already resolved, not a folder key, so "Unfiled" is
        // passed as the word to show.
        QTest::newRow("en in folder") << "en" << "Unfiled" << "Search in Unfiled" << "Search every note for “tax forms”";
        QTest::newRow("my all notes") << "my" << "" << "မှတ်စုတွေကို ရှာဖွေပါ..."
                                      << "မှတ်စုအားလုံးထဲမှာ “tax forms” ကို ရှာဖွေမယ်";
        QTest::newRow("my in folder") << "my" << "Work" << "Work ထဲမှာ ရှာမယ်"
                                      << "မှတ်စုအားလုံးထဲမှာ “tax forms” ကို ရှာဖွေမယ်";
    }

    void searchTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, folder);
        QFETCH(QString, hint);
        QFETCH(QString, escalation);
        const AppLocalizations &l10n = lookupAppLocalizations(language);
        const std::optional<QString> label = folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
        QCOMPARE(notesSearchHint(l10n, label), hint);
        // The escalation text gets no folder, as that search covers every note. Both rows of a
        // language therefore expect the same sentence, whatever the hint says.
        QCOMPARE(searchEveryNoteText(l10n, QStringLiteral("tax forms")), escalation);
    }

    void cachedLineNamesThisComputer_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        // The device word comes from a helper and not from a literal, so the expected sentence
        // follows whatever word the helper returns. The Burmese row passes true to get the word
        // that fits its sentence.
        QTest::newRow("en") << "en" << QStringLiteral("Offline — showing the notes saved on this %1.").arg(expectedDeviceWord());
        QTest::newRow("my") << "my" << QStringLiteral("အော့ဖ်လိုင်း — ဒီ%1ထဲ သိမ်းထားတဲ့ မှတ်စုတွေကိုပဲ ပြထားပါတယ်။").arg(expectedDeviceWord(true));
    }

    void cachedLineNamesThisComputer()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(cachedFolderLine(lookupAppLocalizations(language)), expected);
    }
};

// The guiless main creates only a core application, so tests added here can't use windows or
// fonts. The moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNotesListTexts)
#include "tst_notes_list_texts.moc"
