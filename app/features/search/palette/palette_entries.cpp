/*
 * Builds the rows of the command palette as one flat list from values passed in, keeping no state
 * of its own. The field text is trimmed once, then each section is gathered separately and joined
 * by appendSection(), which marks its first row so that headers need no rows of their own. The
 * remaining functions are small rules on plain numbers for the selection, the list height and
 * where a note opens.
 */
#include "features/search/palette/palette_entries.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "core/utils/folder_options.h"
#include "core/utils/text_utils.h"
#include "domain/notes/presentation/note_time_phrases.h"
#include "features/search/screen/search_screen_texts.h"

#include <QKeySequence>

#include <algorithm>

namespace corvella {

namespace {

constexpr double kPanelTop = 86;
constexpr double kFieldRow = 52;
constexpr double kFooter = 38;
constexpr double kBottomRoom = 40;
constexpr double kListMin = 160;
constexpr double kListMax = 520;
constexpr double kBesideWidth = 1200;

bool matches(const QString &text, const QString &query)
{
    // An empty query lets everything through. Otherwise the query may stand anywhere in the text,
    // in either case: "rec" finds both "Record" and "Recordings".
    return query.isEmpty() || text.toLower().contains(query.toLower());
}

// The shortcut as this system writes it ("Ctrl+R" here).
QString keyCap(QKeyCombination keys)
{
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

PaletteEntry entry(QString icon, QString label, PaletteEntry::Action action, QString argument)
{
    PaletteEntry made;
    made.icon = std::move(icon);
    made.label = std::move(label);
    made.action = action;
    made.argument = std::move(argument);
    return made;
}

// Returns the full set in a fixed order, with the imports in the caller's order before Translate.
// Filtering is left to paletteEntries(), which compares the query with these localized labels, so
// an action is found by its name in the language on show.
QList<PaletteEntry> actionEntries(const AppLocalizations &l10n, const QList<ImportSource> &imports)
{
    using A = PaletteEntry::Action;
    QList<PaletteEntry> list;
    PaletteEntry record = entry(QStringLiteral("microphone"), l10n.text(QStringLiteral("Record"), QStringLiteral("အသံသွင်းမယ်"), "command palette"),
                                A::command, QStringLiteral("record"));
    record.trailing = keyCap(Qt::CTRL | Qt::Key_R);
    record.trailingKeyCap = true;
    list.append(record);
    PaletteEntry quick = entry(QStringLiteral("note-pencil"), l10n.text(QStringLiteral("Quick Note"), QStringLiteral("အမြန်မှတ်စု")),
                               A::command, QStringLiteral("quickNote"));
    quick.trailing = keyCap(Qt::CTRL | Qt::Key_N);
    quick.trailingKeyCap = true;
    list.append(quick);
    for (ImportSource source : imports) {
        PaletteEntry made;
        switch (source) {
        case ImportSource::audio:
            // The argument stays empty because the audioImport action alone tells what to open,
            // while the other two sources carry a route.
            made = entry(QStringLiteral("file-audio"), l10n.text(QStringLiteral("Audio"), QStringLiteral("အသံဖိုင်")), A::audioImport, {});
            made.subtitle = l10n.text(QStringLiteral("Transcribe a recording file"), QStringLiteral("အသံဖိုင်ကို စာသားပြောင်းမယ်"));
            break;
        case ImportSource::youtube:
            made = entry(QStringLiteral("youtube-logo"), QStringLiteral("YouTube"), A::route, QStringLiteral("/import/youtube"));
            made.subtitle = l10n.text(QStringLiteral("Summarize from a video link"), QStringLiteral("ဗီဒီယိုလင့်ခ်ကနေ အနှစ်ချုပ်မယ်"));
            break;
        case ImportSource::document:
            made = entry(QStringLiteral("file-text"), l10n.text(QStringLiteral("Document"), QStringLiteral("စာရွက်စာတမ်း")),
                         A::route, QStringLiteral("/import/document"));
            made.subtitle = l10n.text(QStringLiteral("PDF, Word, slides, sheets & text"), QStringLiteral("PDF, Word, Slide, ဇယားနဲ့ စာသား"));
            break;
        }
        list.append(made);
    }
    list.append(entry(QStringLiteral("translate"), l10n.text(QStringLiteral("Translate"), QStringLiteral("ဘာသာပြန်"), "command palette"),
                      A::command, QStringLiteral("translate")));
    return list;
}

PaletteEntry noteEntry(const AppLocalizations &l10n, const Note &note, const QDateTime &now)
{
    const QString title = note.title().isEmpty() ? untitledText(l10n) : note.title();
    PaletteEntry made = entry(QStringLiteral("file-text"), title, PaletteEntry::Action::note, note.id());
    made.subtitle = paletteFirstLine(note).value_or(QString());
    // Converted to local time first, since the day a note belongs to depends on the time zone:
    // late evening in UTC can already be tomorrow here.
    const QDateTime created = note.createdAt().toDateTime().toLocalTime();
    made.trailing = isNoteSectionToday(created, now) ? formatNoteTimeOfDay(l10n, created)
                                                     : formatNoteSectionHeader(created, now, l10n);
    return made;
}

// The section is a copy, so marking its first entry leaves the caller's list alone. An empty
// section returns before first(), which needs an element, and so leaves no header behind.
void appendSection(QList<PaletteEntry> &all, QList<PaletteEntry> section, const QString &header)
{
    if (section.isEmpty())
        return;
    section.first().opensSection = true;
    section.first().sectionHeader = header;
    all += section;
}

} // namespace

QList<PaletteEntry> paletteEntries(const AppLocalizations &l10n, const PaletteInputs &inputs)
{
    // Field text of spaces only counts as empty and shows the recent notes. The by-meaning entry
    // carries this trimmed text too.
    const QString query = inputs.fieldText.trimmed();
    QList<PaletteEntry> all;

    QList<PaletteEntry> actions;
    for (const PaletteEntry &action : actionEntries(l10n, inputs.imports)) {
        // Only the label is compared, so a word that appears just in a subtitle does not bring up
        // its action.
        if (matches(action.label, query))
            actions.append(action);
    }
    appendSection(all, actions, l10n.text(QStringLiteral("Actions"), QStringLiteral("လုပ်ဆောင်ချက်များ")));

    QList<PaletteEntry> folders;
    // Folders that are still loading count as none, which drops the section until they arrive.
    for (const Folder &folder : inputs.folders.value_or(QList<Folder>{})) {
        if (!matches(folder.name(), query))
            continue;
        PaletteEntry made = entry(QStringLiteral("folder-") + folderIcon(folder.icon()).key, folder.name(), PaletteEntry::Action::folder, folder.id());
        made.iconColor = QColor::fromRgba(folderColor(folder.color()));
        folders.append(made);
    }
    appendSection(all, folders, l10n.text(QStringLiteral("Folders"), QStringLiteral("ဖိုင်တွဲများ")));

    // Without a query the first four recent notes are shown, with one up to six word matches. The
    // matches are taken as given and not filtered again here; while they are absent the notes
    // section is left out.
    QList<Note> notes = query.isEmpty() ? inputs.recentNotes.value_or(QList<Note>{}).mid(0, kPaletteRecentNotes)
                                        : (inputs.matches ? inputs.matches->notes.mid(0, kPaletteNoteMatches) : QList<Note>{});
    QList<PaletteEntry> noteEntries;
    for (const Note &note : notes)
        noteEntries.append(noteEntry(l10n, note, inputs.now));
    appendSection(all, noteEntries, query.isEmpty() ? l10n.text(QStringLiteral("Recent notes"), QStringLiteral("လတ်တလော မှတ်စုများ"))
                                                    : l10n.text(QStringLiteral("Notes"), QStringLiteral("မှတ်စုများ")));

    // Added even when nothing else matched, so a field with text has at least one row to run. It
    // opens a section without a header text.
    if (!query.isEmpty()) {
        PaletteEntry byMeaning = entry(QStringLiteral("search"),
                                       byMeaningLabel(l10n, query),
                                       PaletteEntry::Action::byMeaning, query);
        byMeaning.opensSection = true;
        all.append(byMeaning);
    }
    return all;
}

std::optional<QString> paletteFirstLine(const Note &note)
{
    QString source;
    if (note.summary() && !note.summary()->trimmed().isEmpty())
        source = *note.summary();
    else if (!note.refinedText().isEmpty())
        source = note.refinedText();
    else
        source = note.originalText();
    // Trimming comes before the search for a line break, so leading blank lines cannot produce an
    // empty first line: "\n\nHi\nthere" gives "Hi".
    const QString plain = stripMarkdown(source).trimmed();
    if (plain.isEmpty())
        return std::nullopt;
    const qsizetype lineBreak = plain.indexOf(QLatin1Char('\n'));
    return lineBreak < 0 ? plain : plain.left(lineBreak);
}

int keptSelection(int selected, int count)
{
    if (count <= 0)
        return 0;
    // With 3 entries left, a selection of 5 becomes 2, while 1 stays 1.
    return selected >= count ? count - 1 : selected;
}

int movedSelection(int selected, int step, int count)
{
    // Must come before the clamp, whose upper bound would be -1 and below its lower bound, which
    // std::clamp does not allow.
    if (count <= 0)
        return selected;
    // There is no wrapping: stepping down from the last of 3 entries stays at 2.
    return std::clamp(selected + step, 0, count - 1);
}

double paletteListMaxHeight(double windowHeight)
{
    // The fixed parts add up to 216, so a window 600 high leaves 384 for the list. Below a height
    // of 376 the minimum of 160 holds, above 736 the maximum of 520.
    return std::clamp(windowHeight - (kPanelTop + kFieldRow + kFooter + kBottomRoom), kListMin, kListMax);
}

bool paletteOpensBeside(bool beside, double windowWidth)
{
    return beside && windowWidth >= kBesideWidth;
}

} // namespace corvella
