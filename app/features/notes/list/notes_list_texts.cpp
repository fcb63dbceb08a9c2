/*
 * Words the notes list's counts, search lines and sync notices in English or Burmese, as the given
 * localizations say, and keeps no state. notesFolderLabel turns a folder key into a name, and
 * localMatchesText and notesSearchHint take such a label, where none means the text names no
 * folder. English counts need a singular form, so those texts treat 1 apart.
 */
#include "features/notes/list/notes_list_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/models/folder_key.h"

namespace corvella {

std::optional<QString> notesFolderLabel(const AppLocalizations &l10n, const std::optional<QString> &folderKey,
                                        const std::optional<QList<Folder>> &folders)
{
    // No key means no folder is chosen, which is different from the unfiled key: that one does get
    // a label.
    if (!folderKey)
        return std::nullopt;
    if (folders && *folderKey != kUnfiledFolderKey) {
        for (const Folder &folder : *folders) {
            if (folder.id() == *folderKey)
                return folder.name();
        }
    }
    // Reached for the unfiled key, but also while the folders are not loaded or when the key
    // matches none of them.
    return l10n.text(QStringLiteral("Unfiled"), QStringLiteral("ဖိုင်တွဲမဲ့"));
}

QString notesCountText(const AppLocalizations &l10n, int count)
{
    const QString n = QString::number(count);
    // The no-break space in the Burmese text keeps the number and its counting word on one line.
    if (l10n.isMyanmar())
        return QStringLiteral("မှတ်စု ") + n + QStringLiteral(u"\u00A0ခု");
    return count == 1 ? QStringLiteral("1 note") : n + QStringLiteral(" notes");
}

QString localMatchesText(const AppLocalizations &l10n, int count, const std::optional<QString> &folderLabel)
{
    const QString n = QString::number(count);
    if (folderLabel) {
        if (l10n.isMyanmar()) {
            // In a folder, Burmese has its own sentence for no matches instead of a count of 0.
            return count == 0 ? *folderLabel + QStringLiteral(" ထဲမှာ မတွေ့ပါဘူး")
                              : *folderLabel + QStringLiteral(" ထဲမှာ ") + n + QStringLiteral(" ခု တွေ့ပါတယ်");
        }
        return l10n.notesListSearchMatchesInFolder(count, *folderLabel);
    }
    if (l10n.isMyanmar())
        return QStringLiteral("ဒီစက်ထဲမှာ ") + n + QStringLiteral(" ခု တွေ့ပါတယ်");
    // The English texts without a folder tell 0, 1 and more apart.
    if (count == 0)
        return QStringLiteral("No matches on this device");
    if (count == 1)
        return QStringLiteral("1 match on this device");
    return n + QStringLiteral(" matches on this device");
}

QString notesSearchHint(const AppLocalizations &l10n, const std::optional<QString> &folderLabel)
{
    if (!folderLabel)
        return l10n.text(QStringLiteral("Search your notes..."), QStringLiteral("မှတ်စုတွေကို ရှာဖွေပါ..."));
    // The folder's name comes last in English but first in Burmese, so each language is put
    // together whole.
    return l10n.text(QStringLiteral("Search in ") + *folderLabel, *folderLabel + QStringLiteral(" ထဲမှာ ရှာမယ်"));
}

QString searchEveryNoteText(const AppLocalizations &l10n, const QString &query)
{
    // The query is joined in rather than filled into a pattern, so a typed "%1" shows as it is.
    return l10n.text(QStringLiteral("Search every note for “") + query + QStringLiteral("”"),
                     QStringLiteral("မှတ်စုအားလုံးထဲမှာ “") + query + QStringLiteral("” ကို ရှာဖွေမယ်"));
}

QString notSyncedText(const AppLocalizations &l10n, int count)
{
    const QString n = QString::number(count);
    return l10n.text(n + QStringLiteral(" not synced"), n + QStringLiteral(" ခု Sync မလုပ်ရသေး"));
}

QString notesWaitingToSyncText(const AppLocalizations &l10n, int count)
{
    const QString n = QString::number(count);
    if (l10n.isMyanmar())
        return QStringLiteral("မှတ်စု ") + n + QStringLiteral(" ခု sync လုပ်ဖို့ စောင့်နေပါတယ်");
    return count == 1 ? QStringLiteral("1 note waiting to sync") : n + QStringLiteral(" notes waiting to sync");
}

QString cachedFolderLine(const AppLocalizations &l10n)
{
    // The device word is fetched once, with the same localizations, and set into both sentences.
    const QString device = deviceWord(l10n);
    return l10n.text(QStringLiteral("Offline — showing the notes saved on this ") + device + QStringLiteral("."),
                     QStringLiteral("အော့ဖ်လိုင်း — ဒီ") + device + QStringLiteral("ထဲ သိမ်းထားတဲ့ မှတ်စုတွေကိုပဲ ပြထားပါတယ်။"));
}

} // namespace corvella
