/*
 * Decides the layout of a note's extracted sections with functions that keep no state between
 * calls. One table fixes the order, titles, icons and colours; shownSections filters it by
 * content, and hiddenPickerSections takes what is left for the picker. Line keys tie the parts
 * together: the key of the open row keeps an empty section visible or a long one unfolded, so it
 * must be built by the key functions here.
 */
#include "features/notes/extraction/extraction_layout.h"

namespace corvella::extraction_layout {

const QList<SectionSpec> &sections()
{
    // Built on the first call and kept, so the references handed out by sections and spec stay
    // valid. The order of the entries is the display order, and the first one also serves as the
    // fallback in spec.
    static const QList<SectionSpec> table{
        {extractionSections::actionItems, QStringLiteral("Action items"), QStringLiteral("လုပ်ဆောင်ရမယ့်အချက်များ"),
         QStringLiteral("☑"), 0xFF239196, false},
        {extractionSections::decisions, QStringLiteral("Decisions"), QStringLiteral("ဆုံးဖြတ်ချက်များ"),
         QStringLiteral("✓"), 0xFF059669, true},
        {extractionSections::questions, QStringLiteral("Open questions"),
         QStringLiteral("အဖြေမရသေးတဲ့ မေးခွန်းများ"), QStringLiteral("?"), 0xFF7C3AED, true},
        {extractionSections::keyPoints, QStringLiteral("Key points"), QStringLiteral("အဓိကအချက်များ"),
         QStringLiteral("★"), 0xFF2563EB, true},
        {extractionSections::takeaways, QStringLiteral("Takeaways"), QStringLiteral("မှတ်သားစရာများ"),
         QStringLiteral("◎"), 0xFF239196, true},
        {extractionSections::qa, QStringLiteral("Q&A"), QStringLiteral("အမေးအဖြေ"), QStringLiteral("⇆"), 0xFF4F46E5, false},
        {extractionSections::quotes, QStringLiteral("Notable quotes"),
         QStringLiteral("မှတ်သားဖွယ် ကောက်နုတ်ချက်များ"), QStringLiteral("❝"), 0xFFE11D48, false},
    };
    return table;
}

const SectionSpec &spec(const QString &section)
{
    for (const SectionSpec &entry : sections()) {
        if (entry.section == section)
            return entry;
    }
    // An unknown name gets the action items entry, so the caller always has a valid reference.
    return sections().first();
}

QString title(const AppLocalizations &l10n, const QString &section)
{
    const SectionSpec &entry = spec(section);
    return l10n.text(entry.titleEn, entry.titleMy);
}

// The index keeps rows with equal text apart: "Ship" at 0 and at 3 give different keys. Changing
// the text or the position changes the key.
QString rowKey(const QString &section, qsizetype index, const QString &text)
{
    return section + QLatin1Char('#') + QString::number(index) + QLatin1Char('#') + text;
}

QString addKey(const QString &section)
{
    return QStringLiteral("add#") + section;
}

QString qaKey(const OverviewQA &item)
{
    // Without an id the question itself is the key, so two such items with the same question share
    // one.
    return QStringLiteral("qa#") + item.id.value_or(item.question);
}

QString actionItemKey(const OverviewActionItem &item)
{
    return extractionSections::actionItems + QLatin1Char('#') + item.id.value_or(item.text);
}

QStringList itemsOf(const OverviewExtraction &extraction, const QString &section)
{
    if (section == extractionSections::decisions)
        return extraction.decisions();
    if (section == extractionSections::questions)
        return extraction.questions();
    if (section == extractionSections::keyPoints)
        return extraction.keyPoints();
    if (section == extractionSections::takeaways)
        return extraction.takeaways();
    if (section == extractionSections::quotes)
        return extraction.quotes();
    // Action items and Q&A end up here too, since their entries are not plain texts.
    return {};
}

bool forcedOpen(const QStringList &rowKeys, const QString &openKey)
{
    // indexOf gives -1 for a key that is not among the rows, which never forces. With eight rows,
    // a key at index 4 is visible in the fold, while one at index 5 opens the section.
    return !openKey.isEmpty() && rowKeys.indexOf(openKey) >= kFoldedRows;
}

int shownRowCount(int rows, bool expanded, bool forced)
{
    return showsShowAll(rows, expanded, forced) ? kFoldedRows : rows;
}

bool showsShowAll(int rows, bool expanded, bool forced)
{
    // Six rows all show, while seven fold to five and hide two, so folding never hides just a
    // single row.
    return rows > kMaxUnfolded && !expanded && !forced;
}

QStringList shownSections(const OverviewExtraction &extraction, const QString &openKey)
{
    QStringList shown;
    for (const SectionSpec &entry : sections()) {
        bool show = false;
        if (entry.section == extractionSections::actionItems)
            show = !extraction.actionItems().isEmpty();
        else if (entry.section == extractionSections::qa)
            show = !extraction.qa().isEmpty();
        else
            show = !itemsOf(extraction, entry.section).isEmpty() || openKey == addKey(entry.section);
        if (show)
            shown << entry.section;
    }
    return shown;
}

QStringList hiddenPickerSections(const OverviewExtraction &extraction, const QString &openKey)
{
    // Derived from the shown list, so a section is never both on the page and offered in the
    // picker.
    const QStringList shown = shownSections(extraction, openKey);
    QStringList hidden;
    for (const SectionSpec &entry : sections()) {
        if (entry.inPicker && !shown.contains(entry.section))
            hidden << entry.section;
    }
    return hidden;
}

QStringList itemEditAnnouncements(bool substitution, bool diverged, bool captured)
{
    QStringList steps;
    if (substitution)
        steps << QStringLiteral("capture");
    if (diverged)
        steps << QStringLiteral("divergence");
    // Tested a second time because the divergence step belongs between the two. With a
    // substitution, no divergence and a captured term, the result is "capture", "propagation",
    // "snackbar".
    if (substitution)
        steps << QStringLiteral("propagation");
    steps << (captured ? QStringLiteral("snackbar") : QStringLiteral("toast"));
    return steps;
}

QStringList lineEditAnnouncements(bool substitution, bool captured)
{
    return itemEditAnnouncements(substitution, false, captured);
}

bool mayOfferPropagation(bool online, const Note &note, const TermPair &substitution)
{
    // The connection is tested first, so the transcript is not searched while offline.
    return online && countTermInTranscript(note, substitution.first) > 0;
}

QString addedToTodo(const AppLocalizations &l10n, int count)
{
    // Only exactly one drops the number; a count of 0 would read "0 added to To-do".
    if (count == 1)
        return l10n.text(QStringLiteral("Added to To-do"), QStringLiteral("ဆောင်ရွက်ရန်ထဲ ထည့်ပြီးပါပြီ"));
    const QString number = QString::number(count);
    return l10n.text(number + QStringLiteral(" added to To-do"),
                     number + QStringLiteral(" ခု ဆောင်ရွက်ရန်ထဲ ထည့်ပြီးပါပြီ"));
}

} // namespace corvella::extraction_layout
