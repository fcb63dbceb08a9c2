/*
 * Builds the sidebar's row lists, the account name and the capture menu as plain values from the
 * inputs passed in, with no state of its own. One function first decides which place is selected,
 * and both the full list and the narrow rail compare their rows with that result. The full list
 * adds folders, counts and an optional closing section to the main rows, while the rail drops the
 * counts. Entries are then flattened to maps for QML, and their action strings come back through
 * the actions class.
 */
#include "features/shell/side_nav/side_nav_rows.h"

#include "core/l10n/app_localizations.h"
#include "core/utils/folder_options.h"

namespace corvella {

namespace {

// SideNavActions::activate matches this same prefix and cuts off its seven characters, so the two
// must change together.
const QString kFolderPrefix = QStringLiteral("folder:");

SideNavEntry row(const QString &action, const QString &label, const QString &glyph, bool selected)
{
    SideNavEntry entry;
    entry.action = action;
    entry.label = label;
    entry.glyph = glyph;
    entry.selected = selected;
    return entry;
}

SideNavEntry section(const QString &name, const QString &label)
{
    SideNavEntry entry;
    entry.kind = SideNavEntry::Kind::section;
    entry.action = name;
    entry.label = label;
    return entry;
}

// Rows every form has, in order, up to the fourth branch.
QList<SideNavEntry> mainRows(const SideNavInputs &inputs, SideNavPlace place)
{
    QList<SideNavEntry> rows;
    rows << row(QStringLiteral("home"), l10nText("Home", "ပင်မ"), QStringLiteral("house-simple"), place == SideNavPlace::home);
    SideNavEntry notes = row(QStringLiteral("notes"), l10nText("Notes", "မှတ်စုများ"), QStringLiteral("notepad"), place == SideNavPlace::notes);
    // An inexact total is left out and not shown as a number. An exact total of 0 is still set,
    // unlike the to-do count below, which appears only from 1 up.
    if (inputs.countsExact)
        notes.count = inputs.totalNotes;
    rows << notes;
    SideNavEntry todo = row(QStringLiteral("todo"), l10nText("To-do", "လုပ်ရန်", "sidebar"), QStringLiteral("list-checks"), place == SideNavPlace::todo);
    if (inputs.openTodos > 0)
        todo.count = inputs.openTodos;
    rows << todo;
    rows << row(QStringLiteral("chat"), l10nText("Ask AI", "AI ကိုမေးရန်", "sidebar"), QStringLiteral("sparkle"), place == SideNavPlace::chat);
    return rows;
}

SideNavEntry fourthRow(const SideNavInputs &inputs, SideNavPlace place)
{
    return row(QStringLiteral("fourth"), inputs.fourthLabel, inputs.fourthGlyph, place == SideNavPlace::more);
}

// Takes the entry by value, so the caller's row keeps its count.
SideNavEntry withoutCount(SideNavEntry entry)
{
    entry.count.reset();
    return entry;
}

} // namespace

SideNavPlace selectedSideNavPlace(const QString &sidePlace, int branch, bool notesTodo, const QString &notesFolderId)
{
    // A named side page outranks the branch beneath it: "translate" over the notes branch selects
    // translate. Any other value, such as "none" or an empty string, leaves the choice to the
    // branch.
    if (sidePlace == QLatin1String("chat"))
        return SideNavPlace::chat;
    if (sidePlace == QLatin1String("more"))
        return SideNavPlace::more;
    if (sidePlace == QLatin1String("translate"))
        return SideNavPlace::translate;
    if (sidePlace == QLatin1String("dictation"))
        return SideNavPlace::dictation;
    switch (branch) {
    case notesBranch:
        // To-do is tested before the folder, so a view with both set selects to-do.
        if (notesTodo)
            return SideNavPlace::todo;
        return notesFolderId.isEmpty() ? SideNavPlace::notes : SideNavPlace::folder;
    case chatBranch: return SideNavPlace::chat;
    case fourthBranch: return SideNavPlace::more;
    default: return SideNavPlace::home;
    }
}

bool sideNavOnNotesRoot(const QString &sidePlace, int branch)
{
    // Any open side page makes this false even on the notes branch, and openNotes then selects the
    // branch again after closing the pages.
    return branch == notesBranch && (sidePlace.isEmpty() || sidePlace == QLatin1String("none"));
}

QVariantMap SideNavEntry::toVariantMap() const
{
    // The tint becomes eight hex digits after a hash, alpha first and padded with zeros:
    // 0xFF1A7278 gives "#ff1a7278". A tint of 0 marks an untinted row. A missing count becomes an
    // empty string, while a count of 0 becomes "0", so QML can tell them apart.
    return {
        {QStringLiteral("kind"), kind == Kind::row ? QStringLiteral("row") : QStringLiteral("section")},
        {QStringLiteral("action"), action},
        {QStringLiteral("label"), label},
        {QStringLiteral("glyph"), glyph},
        {QStringLiteral("tinted"), tint != 0},
        {QStringLiteral("tint"), QStringLiteral("#%1").arg(tint, 8, 16, QLatin1Char('0'))},
        {QStringLiteral("selected"), selected},
        {QStringLiteral("count"), count ? QString::number(*count) : QString()},
        {QStringLiteral("nested"), nested},
    };
}

QList<SideNavEntry> sideNavFullEntries(const SideNavInputs &inputs)
{
    const SideNavPlace place = selectedSideNavPlace(inputs.sidePlace, inputs.branch, inputs.notesTodo, inputs.notesFolderId);
    QList<SideNavEntry> entries = mainRows(inputs, place);
    // Dictation and Translate share one slot, so exactly one of them is in the full list.
    if (inputs.dictationEnabled)
        entries << row(QStringLiteral("dictation"), l10nText("Dictation", "အသံဖြင့်စာရိုက်", "sidebar"), QStringLiteral("microphone"), place == SideNavPlace::dictation);
    else
        entries << row(QStringLiteral("translate"), l10nText("Translate", "ဘာသာပြန်", "sidebar"), QStringLiteral("translate"), place == SideNavPlace::translate);

    entries << section(QStringLiteral("folders"), l10nText("Folders", "ဖိုင်တွဲများ"));
    for (const SideNavFolder &folder : inputs.folders) {
        // The place must be a folder as well as the id matching, because a side page or the to-do
        // view can be selected while a folder id is still set.
        SideNavEntry entry = row(kFolderPrefix + folder.id, folder.name, QStringLiteral("folder-") + folderIcon(folder.iconKey).key,
            place == SideNavPlace::folder && inputs.notesFolderId == folder.id);
        entry.tint = folderColor(folder.colorKey);
        entry.nested = true;
        // A folder missing from exact counts has no notes and shows 0; with inexact counts no
        // number is set.
        if (inputs.countsExact)
            entry.count = inputs.folderCounts.value(folder.id, 0);
        entries << entry;
    }

    // Collected first so that the heading appears only when a row follows it. The community row
    // takes precedence over Learn. With neither, no row stands for the "more" place, and the
    // model's accountSelected covers that case.
    QList<SideNavEntry> more;
    if (inputs.communityIsTab)
        more << fourthRow(inputs, place);
    else if (inputs.learnEnabled)
        more << row(QStringLiteral("learn"), l10nText("Learn", "လေ့လာရန်", "sidebar"), QStringLiteral("book-open"), false);
    if (!more.isEmpty()) {
        entries << section(QStringLiteral("more"), l10nText("More", "နောက်ထပ်", "more tab"));
        for (SideNavEntry &entry : more) {
            entry.nested = true;
            entries << entry;
        }
    }
    return entries;
}

QList<SideNavEntry> sideNavRailEntries(const SideNavInputs &inputs)
{
    const SideNavPlace place = selectedSideNavPlace(inputs.sidePlace, inputs.branch, inputs.notesTodo, inputs.notesFolderId);
    QList<SideNavEntry> entries;
    // The rail has no folder rows, so with a folder open none of its rows is selected.
    for (const SideNavEntry &entry : mainRows(inputs, place))
        entries << withoutCount(entry);
    if (inputs.dictationEnabled)
        entries << row(QStringLiteral("dictation"), l10nText("Dictation", "အသံဖြင့်စာရိုက်", "sidebar"), QStringLiteral("microphone"), place == SideNavPlace::dictation);
    // Unlike the full list, the rail always carries the fourth row, and it offers no Translate row
    // when dictation is off.
    entries << fourthRow(inputs, place);
    return entries;
}

QString sideNavAccountName(const std::optional<QString> &displayName, const QVariantMap &userMetadata, const QString &email)
{
    // In order of preference. Each candidate is trimmed before the test, so a display name of two
    // spaces, an empty full_name and a name of " Ada " give "Ada". If all are blank the result is
    // empty.
    const QStringList candidates{
        displayName.value_or(QString()),
        userMetadata.value(QStringLiteral("full_name")).toString(),
        userMetadata.value(QStringLiteral("name")).toString(),
        email,
    };
    for (const QString &candidate : candidates) {
        if (!candidate.trimmed().isEmpty())
            return candidate.trimmed();
    }
    return {};
}

QVariantMap CaptureMenuEntry::toVariantMap() const
{
    return {
        {QStringLiteral("value"), value},
        {QStringLiteral("label"), label},
        {QStringLiteral("glyph"), glyph},
        {QStringLiteral("shortcut"), shortcut},
        {QStringLiteral("divider"), isDivider()},
    };
}

QList<CaptureMenuEntry> captureMenuEntries(const QStringList &enabledSources)
{
    QList<CaptureMenuEntry> entries;
    entries << CaptureMenuEntry{QStringLiteral("note"), l10nText("Quick Note", "အမြန်မှတ်စု"), QStringLiteral("note-pencil"), QStringLiteral("Ctrl+N")};
    // Returning here keeps a divider from ending a menu that has only the quick note.
    if (enabledSources.isEmpty())
        return entries;
    // A default-constructed entry serves as the divider.
    entries << CaptureMenuEntry{};
    // Entries keep the order of the sources, and a name not matched below adds none. The source
    // name doubles as the value that runCapture compares, so the spellings must agree.
    for (const QString &source : enabledSources) {
        if (source == QLatin1String("audio"))
            entries << CaptureMenuEntry{source, l10nText("Audio", "အသံဖိုင်"), QStringLiteral("file-audio"), {}};
        else if (source == QLatin1String("youtube"))
            entries << CaptureMenuEntry{source, QStringLiteral("YouTube"), QStringLiteral("youtube-logo"), {}};
        else if (source == QLatin1String("document"))
            entries << CaptureMenuEntry{source, l10nText("Document", "စာရွက်စာတမ်း"), QStringLiteral("file-text"), {}};
    }
    return entries;
}

} // namespace corvella
