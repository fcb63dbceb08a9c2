/*
 * Builds the texts of the folder manager and the move sheet by handing l10nText an English and a
 * Burmese version of each. Counted folders and notes take a singular or plural in English, while
 * the Burmese pattern stays the same. The functions keep no state: the result depends on the
 * arguments and on the language that l10nText goes by.
 */
#include "features/notes/folder_manager/folder_manager_texts.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace {

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

QString folderCountText(int count)
{
    const QString n = QString::number(count);
    // Only the English differs between the branches; 0 gives "0 folders".
    if (count == 1)
        return l10nText(n + QStringLiteral(" folder"), QStringLiteral("ဖိုင်တွဲ ") + n + QStringLiteral(" ခု"));
    return l10nText(n + QStringLiteral(" folders"), QStringLiteral("ဖိုင်တွဲ ") + n + QStringLiteral(" ခု"));
}

QString folderNoteCountText(int count)
{
    // One is the sole count written with a fixed digit; 0 falls through to "0 notes".
    if (count == 1)
        return l10nText(QStringLiteral("1 note"), QStringLiteral("မှတ်စု 1 ခု"));
    const QString n = QString::number(count);
    return l10nText(n + QStringLiteral(" notes"), QStringLiteral("မှတ်စု ") + n + QStringLiteral(" ခု"));
}

FolderDeleteConfirmation folderDeleteConfirmation(const QString &folderName, std::optional<int> noteCount)
{
    FolderDeleteConfirmation asked;
    // Word order differs by language, so each version places the quoted name itself: English after
    // the verb, Burmese before it.
    asked.title = l10nText(QStringLiteral("Delete ") + quoted(folderName) + QLatin1Char('?'),
                           quoted(folderName) + QStringLiteral(" ကို ဖျက်မလား။"));
    // An unknown count is told apart from a known zero: none speaks of any notes that may be
    // there, 0 says the folder has none. Testing the optional first also makes the dereferences
    // below valid.
    if (!noteCount) {
        asked.message = l10nText(
            QStringLiteral("Only the folder is deleted. Any notes in it are kept and move to Unfiled."),
            QStringLiteral("ဖိုင်တွဲကိုပဲ ဖျက်မှာပါ။ ထဲမှာ မှတ်စုရှိရင်လည်း မပျောက်ဘဲ ဖိုင်တွဲမဲ့ ထဲ ရောက်သွားပါမယ်။"));
    } else if (*noteCount == 0) {
        asked.message = l10nText(QStringLiteral("This folder has no notes in it."),
                                 QStringLiteral("ဒီဖိုင်တွဲထဲမှာ မှတ်စု မရှိပါဘူး။"));
    } else if (*noteCount == 1) {
        asked.message = l10nText(
            QStringLiteral("Only the folder is deleted. Its 1 note is kept and moves to Unfiled."),
            QStringLiteral("ဖိုင်တွဲကိုပဲ ဖျက်မှာပါ။ ထဲက မှတ်စု 1 ခုကတော့ မပျောက်ဘဲ ဖိုင်တွဲမဲ့ ထဲ ရောက်သွားပါမယ်။"));
    } else {
        const QString n = QString::number(*noteCount);
        asked.message = l10nText(
            QStringLiteral("Only the folder is deleted. Its ") + n + QStringLiteral(" notes are kept and move to Unfiled."),
            QStringLiteral("ဖိုင်တွဲကိုပဲ ဖျက်မှာပါ။ ထဲက မှတ်စု ") + n
                + QStringLiteral(" ခုကတော့ မပျောက်ဘဲ ဖိုင်တွဲမဲ့ ထဲ ရောက်သွားပါမယ်။"));
    }
    return asked;
}

QString folderDeletedText(const QString &folderName)
{
    return l10nText(QStringLiteral("Deleted ") + quoted(folderName), quoted(folderName) + QStringLiteral(" ကို ဖျက်ပြီးပါပြီ"));
}

QString folderOrderSavedText()
{
    return l10nText(QStringLiteral("Folder order saved"), QStringLiteral("ဖိုင်တွဲတွေရဲ့ အစဉ်ကို သိမ်းပြီးပါပြီ"));
}

QString folderOrderFailedText(const QString &reason)
{
    // The reason is appended after the language choice, so it must already be in the user's
    // language; the trailing space in both versions separates the sentences.
    return l10nText(QStringLiteral("The new order wasn't saved. "), QStringLiteral("အစဉ်အသစ်ကို မသိမ်းနိုင်ခဲ့ပါဘူး။ ")) + reason;
}

QString moveSheetTitle(int noteCount)
{
    // 0 and 1 both take the title without a number; 2 gives "Move 2 notes".
    if (noteCount < 2)
        return l10nText(QStringLiteral("Move to folder"), QStringLiteral("ဖိုင်တွဲသို့ ရွှေ့မယ်"));
    const QString n = QString::number(noteCount);
    return l10nText(QStringLiteral("Move ") + n + QStringLiteral(" notes"),
                    QStringLiteral("မှတ်စု ") + n + QStringLiteral(" ခု ရွှေ့မယ်"));
}

QString movedToast(int noteCount, const std::optional<QString> &folderName)
{
    const QString n = QString::number(noteCount);
    // A missing folder name selects the removal wording, whatever the count: 3 gives "Removed 3
    // notes from their folders".
    if (!folderName) {
        if (noteCount == 1)
            return l10nText(QStringLiteral("Removed from its folder"), QStringLiteral("ဖိုင်တွဲထဲက ဖယ်ထုတ်ပြီးပါပြီ"));
        return l10nText(QStringLiteral("Removed ") + n + QStringLiteral(" notes from their folders"),
                        QStringLiteral("မှတ်စု ") + n + QStringLiteral(" ခုကို ဖိုင်တွဲထဲက ဖယ်ထုတ်ပြီးပါပြီ"));
    }
    // The name is quoted in Burmese only; English ends with it bare, as in "Moved to Work".
    if (noteCount == 1)
        return l10nText(QStringLiteral("Moved to ") + *folderName, quoted(*folderName) + QStringLiteral(" ထဲ ရွှေ့ပြီးပါပြီ"));
    return l10nText(QStringLiteral("Moved ") + n + QStringLiteral(" notes to ") + *folderName,
                    QStringLiteral("မှတ်စု ") + n + QStringLiteral(" ခုကို ") + quoted(*folderName)
                        + QStringLiteral(" ထဲ ရွှေ့ပြီးပါပြီ"));
}

} // namespace corvella
