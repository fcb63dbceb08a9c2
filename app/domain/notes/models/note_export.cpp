/*
 * Chooses and builds the text of a note for display and sharing. isSimpleNote decides the route: a
 * simple note is represented by its body, any other by a Markdown document made from its outline,
 * summary and extracted items. shareableText ties the two together and falls back to the body when
 * there is nothing to put into the document. The methods only read the note and keep no state
 * between calls.
 */
#include "domain/notes/models/note_export.h"

#include "core/l10n/app_localizations.h"
#include "core/models/json_read.h"

#include <QStringList>

namespace corvella {
namespace {

// Gives an empty string for an empty list, so callers test the list first to avoid a heading with
// nothing below it.
QString bulletList(const QStringList &items, const QString &prefix)
{
    QStringList lines;
    for (const QString &item : items)
        lines.append(prefix + item);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool NoteExport::isSimpleNote(const Note &note)
{
    // A stored mode outranks the content: "simple" makes the note simple even if it has an
    // overview, and any other text makes it not simple. The overview decides only when no mode is
    // stored.
    const std::optional<QString> &mode = note.transcriptionMode();
    if (!mode)
        return !note.hasOverview();
    return *mode == QLatin1String("simple");
}

QString NoteExport::displayedBody(const Note &note)
{
    // Both routes use the same two texts in opposite order of preference, so the body is empty
    // only if both are.
    if (isSimpleNote(note))
        return note.refinedText().isEmpty() ? note.originalText() : note.refinedText();
    return note.originalText().isEmpty() ? note.refinedText() : note.originalText();
}

std::optional<QString> NoteExport::summaryMarkdown(const Note &note)
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    // The literals hold UTF-8 bytes, Burmese script included, hence the explicit conversion. Each
    // heading carries its own "## " in both languages.
    const auto heading = [&l10n](const char *english, const char *burmese) {
        return l10n.text(QString::fromUtf8(english), QString::fromUtf8(burmese));
    };
    QStringList blocks;
    // Markdown needs the blank line between heading and body; the final join puts the same gap
    // between blocks. The order of the addBlock calls is the order of the sections.
    const auto addBlock = [&blocks](const QString &title, const QString &body) {
        blocks.append(title + QStringLiteral("\n\n") + body);
    };

    if (!note.outline().isEmpty())
        addBlock(
            heading("## Topics covered", "## ပါဝင်တဲ့ ခေါင်းစဉ်များ"), bulletList(note.outline(), QStringLiteral("- ")));
    if (note.summary() && !jsonread::isBlank(*note.summary()))
        addBlock(heading("## Summary", "## အနှစ်ချုပ်"), note.summary()->trimmed());

    if (const std::optional<OverviewExtraction> &extraction = note.extractions()) {
        if (!extraction->actionItems().isEmpty()) {
            QStringList lines;
            for (const OverviewActionItem &item : extraction->actionItems()) {
                // An unchecked task item. With the text "Send report" and the owner "Sales" the
                // line becomes "- [ ] Send report — _Sales_"; without an owner it ends after the
                // text.
                QString line = QStringLiteral("- [ ] ") + item.text;
                if (item.owner)
                    line += QStringLiteral(" — _") + *item.owner + QLatin1Char('_');
                lines.append(line);
            }
            addBlock(heading("## Action items", "## လုပ်ဆောင်ရမယ့်အချက်များ"), lines.join(QLatin1Char('\n')));
        }
        if (!extraction->decisions().isEmpty())
            addBlock(
                heading("## Decisions", "## ဆုံးဖြတ်ချက်များ"), bulletList(extraction->decisions(), QStringLiteral("- ")));
        if (!extraction->questions().isEmpty())
            addBlock(heading("## Open questions", "## အဖြေမရသေးတဲ့ မေးခွန်းများ"),
                bulletList(extraction->questions(), QStringLiteral("- ")));
        if (!extraction->keyPoints().isEmpty())
            addBlock(
                heading("## Key points", "## အဓိကအချက်များ"), bulletList(extraction->keyPoints(), QStringLiteral("- ")));
        if (!extraction->takeaways().isEmpty())
            addBlock(
                heading("## Takeaways", "## မှတ်သားစရာများ"), bulletList(extraction->takeaways(), QStringLiteral("- ")));
        if (!extraction->qa().isEmpty()) {
            QStringList items;
            for (const OverviewQA &item : extraction->qa()) {
                QString text = QStringLiteral("**Q:** ") + item.question;
                // An unanswered question is still listed, just without a second paragraph.
                if (item.answer)
                    text += QStringLiteral("\n\n") + *item.answer;
                items.append(text);
            }
            addBlock(heading("## Q&A", "## အမေးအဖြေ"), items.join(QStringLiteral("\n\n")));
        }
        if (!extraction->quotes().isEmpty()) {
            // Quotes are separated by a line holding only ">", so that they stay one quotation block.
            QStringList quotes;
            for (const QString &quote : extraction->quotes())
                quotes.append(QStringLiteral("> ") + quote);
            addBlock(heading("## Notable quotes", "## မှတ်သားဖွယ် ကောက်နုတ်ချက်များ"), quotes.join(QStringLiteral("\n>\n")));
        }
    }

    // Nothing, rather than an empty string, tells shareableText to fall back. An extraction whose
    // lists are all empty adds no block and ends here too.
    if (blocks.isEmpty())
        return std::nullopt;
    return blocks.join(QStringLiteral("\n\n"));
}

QString NoteExport::shareableText(const Note &note)
{
    if (!isSimpleNote(note)) {
        // A note that is not simple can still yield no Markdown: without a mode, a category alone
        // makes hasOverview true, yet categories and speakers get no section. Such a note is
        // shared as its body, original text first.
        if (std::optional<QString> markdown = summaryMarkdown(note))
            return *markdown;
    }
    return displayedBody(note);
}

} // namespace corvella
