/*
 * Works out what a note's menu offers in two steps, without keeping state. A note and the page's
 * flags are first reduced to plain facts, and the groups of items are then built from those facts
 * alone. Two further lookups serve the step after a choice: one maps an item to a page action, the
 * other picks the language and style for a new transcription.
 */
#include "features/notes/overflow/overflow_menu_rules.h"

#include "domain/notes/models/note_export.h"

namespace corvella {

namespace {

constexpr int kShortBodyCodePoints = 100;

int codePoints(const QString &text)
{
    int count = 0;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        // A surrogate pair counts once: a text of one emoji outside the basic plane has size 2 but
        // gives 1. The end check keeps a lone high surrogate at the end from reading past the
        // text.
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate())
            ++it;
        ++count;
    }
    return count;
}

} // namespace

OverflowMenuFacts overflowMenuFacts(const Note &note, bool staff, bool hasLocalAudio, bool summarizing)
{
    OverflowMenuFacts facts;
    facts.hasText = !note.refinedText().isEmpty() || !note.originalText().isEmpty();
    facts.staff = staff;
    facts.hasLocalAudio = hasLocalAudio;
    // Audio held only in the cloud allows download, append and removal, but not editing or
    // retranscribing, which need the local file.
    facts.hasAudio = hasLocalAudio || note.audioStoragePath().has_value();
    facts.mode = note.transcriptionMode();
    facts.hasOverview = note.hasOverview();
    facts.simple = NoteExport::isSimpleNote(note);
    facts.summarizing = summarizing;
    // The limit is exclusive: 99 code points are short, 100 are not.
    facts.shortBody = codePoints(NoteExport::displayedBody(note).trimmed()) < kShortBodyCodePoints;
    return facts;
}

QList<QList<OverflowMenuItem>> overflowMenuGroups(const OverflowMenuFacts &f)
{
    const bool meeting = f.mode == QStringLiteral("meeting");
    // The four groups exist from the start, so the indexes 0 to 3 below stay valid until the empty
    // ones are dropped. A note with no text and no audio ends with two groups, holding rename and
    // delete.
    QList<QList<OverflowMenuItem>> groups(4);
    auto add = [&groups](int group, bool present, OverflowMenuItem item) {
        if (present)
            groups[group].append(std::move(item));
    };
    add(0, f.hasText, {"share", "Share", "မျှဝေမယ်", "share"});
    add(0, f.hasText || f.hasAudio, {"download", "Download", "ဒေါင်းလုဒ်လုပ်မယ်", "download"});
    add(0, f.hasText, {"move_folder", "Move to folder", "ဖိုင်တွဲသို့ ရွှေ့မယ်", "folder"});
    add(0, true, {"rename", "Rename", "အမည်ပြောင်းမယ်", "pencil"});
    // Of the two switches and "summarize" at most one appears: they need simple with an overview,
    // not simple, and simple without an overview. Meeting notes get none of them.
    add(1, f.hasText && !meeting && f.simple && f.hasOverview,
        {"switch_summary", "Switch to Summary", "အနှစ်ချုပ်ပုံစံကို ပြောင်းမယ်", "agenda"});
    add(1, f.hasText && !meeting && !f.simple, {"switch_simple", "Switch to Simple", "ရိုးရိုးပုံစံကို ပြောင်းမယ်", "notes"});
    add(1, f.hasText && !meeting && f.simple && !f.hasOverview && !f.summarizing && !f.shortBody,
        {"summarize", "Summarize", "အနှစ်ချုပ်မယ်", "sparkle"});
    add(1, f.hasText && f.simple, {"rewrite", "Rewrite", "ပြန်ရေးမယ်", "magic-wand"});
    add(1, f.hasText, {"regen_title", "Regenerate title", "ခေါင်းစဉ် ပြန်ထုတ်မယ်", "title"});
    add(2, f.hasText && f.hasAudio, {"append", "Append recording", "အသံသွင်းချက် ထပ်ဖြည့်မယ်", "mic"});
    add(2, f.hasLocalAudio, {"edit_audio", "Edit audio", "အသံ ပြင်မယ်", "scissors"});
    add(2, f.staff && f.hasLocalAudio, {"retranscribe", "Retranscribe (staff)", "ပြန် Transcribe လုပ်မယ် (staff)", "refresh"});
    add(2, f.hasText && f.hasAudio, {"remove_audio", "Remove audio", "အသံ ဖယ်ရှားမယ်", "music-off"});
    add(3, true, {"delete", "Delete", "ဖျက်မယ်", "trash", true});
    groups.removeIf([](const QList<OverflowMenuItem> &group) { return group.isEmpty(); });
    return groups;
}

QString overflowPageActionFor(const QString &itemId)
{
    if (itemId == QLatin1String("share") || itemId == QLatin1String("download") || itemId == QLatin1String("summarize")
        || itemId == QLatin1String("append"))
        return itemId;
    if (itemId == QLatin1String("edit_audio"))
        return QStringLiteral("editAudio");
    // An empty answer sends the menu model on to its own branches.
    return {};
}

TranscribeChoice transcribeChoiceFor(const Note &note, const QString &selectedLanguage,
                                     const std::optional<QString> &selectedStyleId)
{
    // A note without a mode equals neither string, so it goes on to the language and style below.
    const std::optional<QString> &mode = note.transcriptionMode();
    if (mode == QStringLiteral("summary") || mode == QStringLiteral("meeting"))
        return {QStringLiteral("ORIGINAL"), std::nullopt, std::nullopt};
    const QString language = note.language().isEmpty() || note.language() == QLatin1String("NONE") ? selectedLanguage
                                                                                                   : note.language();
    // Language and style fall back separately: a note in "en" without a style keeps "en" and takes
    // the selected style.
    return {language, note.styleId() ? note.styleId() : selectedStyleId, note.styleName()};
}

} // namespace corvella
