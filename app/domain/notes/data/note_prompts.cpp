/*
 * Supplies the ready-made prompts offered for a note and finds one of them by its key. Two fixed
 * sets exist, one for conversations and one for everything else, and the note's category decides
 * between them. Both sets share the keys of the two summaries but word the prompts differently, so
 * a lookup has to try the category's own set before the others. The sets are built anew on each
 * call, which passes the labels through l10nText every time, while the prompts themselves stay in
 * English.
 */
#include "domain/notes/data/note_prompts.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace {

// Begins with a space because it is joined straight onto the subject: "Summarise this meeting" + "
// as a tight TL;DR: ...".
const QString concisePromptTail = QStringLiteral(
    " as a tight TL;DR: 3-5 bullet lines, each under 20 words, no headings, no sub-bullets, no bold labels. Total "
    "under 120 words (or the equivalent in the note's language). Essentials only — decisions, outcomes, key "
    "numbers. Same language as the note.");

// Keeps the key and label the same in both sets, while each set brings its own prompt.
NoteAction detailedSummary(const QString &prompt)
{
    return {QStringLiteral("detailed-summary"), l10nText(QStringLiteral("Detailed summary"),
                                                         QStringLiteral("အသေးစိတ် အနှစ်ချုပ်")),
            prompt, QStringLiteral("lines")};
}

// The subject is a bare noun such as "note" or "meeting", without a space after it, since it lands
// in the middle of the sentence.
NoteAction conciseSummary(const QString &subject)
{
    return {QStringLiteral("concise-summary"),
            l10nText(QStringLiteral("Concise summary"), QStringLiteral("ကျစ်လစ်တဲ့ အနှစ်ချုပ်")),
            QStringLiteral("Summarise this ") + subject + concisePromptTail, QStringLiteral("bullets")};
}

// The order here is the order in which the actions are handed out. The keys are matched as text
// elsewhere, "quiz-me" by noteActionsForCategory() among them, so renaming one means changing
// those places too.
QList<NoteAction> generalSet()
{
    return {
        detailedSummary(QStringLiteral("Write a detailed, thorough summary of this note — cover the context and "
                                       "every topic in depth, organised with clear headings.")),
        conciseSummary(QStringLiteral("note")),
        {QStringLiteral("study-guide"), l10nText(QStringLiteral("Study guide"), QStringLiteral("လေ့လာရေး လမ်းညွှန်")),
         QStringLiteral("Turn this into a study guide: key concepts with short explanations, then a few review "
                        "questions."),
         QStringLiteral("book")},
        {QStringLiteral("quiz-me"), l10nText(QStringLiteral("Quiz me"), QStringLiteral("ဉာဏ်စမ်းမေးပါ")),
         QStringLiteral("Generate 5 quiz questions based on this note to test my understanding."),
         QStringLiteral("question")},
        {QStringLiteral("explain-simply"),
         l10nText(QStringLiteral("Explain simply"), QStringLiteral("ရိုးရိုးရှင်းရှင်း ရှင်းပြပါ")),
         QStringLiteral("Explain the key ideas in this note like I am new to the topic."), QStringLiteral("bulb")},
        {QStringLiteral("next-steps"), l10nText(QStringLiteral("Next steps"), QStringLiteral("နောက်အဆင့်များ")),
         QStringLiteral("Suggest strategic next steps and follow-up questions based on this note."),
         QStringLiteral("trend")},
    };
}

// The prompts for tasks, email and minutes each ask to leave out what the note doesn't name, such
// as owners or attendees; keep that condition when rewording them. The tasks prompt also fixes the
// output to bare "- [ ] " lines with no heading above.
QList<NoteAction> meetingSet()
{
    return {
        detailedSummary(QStringLiteral("Write a detailed, thorough summary of this meeting — cover the context, "
                                       "every topic discussed, and the outcomes in depth, organised with clear "
                                       "headings.")),
        conciseSummary(QStringLiteral("meeting")),
        {QStringLiteral("generate-tasks"),
         l10nText(QStringLiteral("Generate tasks"), QStringLiteral("ဆောင်ရွက်ရန် ထုတ်မယ်")),
         QStringLiteral("Extract ONLY the actionable tasks from this meeting as a markdown checklist. Output just the "
                        "checklist — no summary section, no headings above it: one \"- [ ] \" line per task, "
                        "starting with a verb, with the owner in bold and any due date appended, exactly as "
                        "mentioned. If no owner was named, write the task without one — never guess. Ignore "
                        "discussion that has no action. Same language as the note."),
         QStringLiteral("checklist")},
        {QStringLiteral("project-update"),
         l10nText(QStringLiteral("Project update"), QStringLiteral("ပရောဂျက် အခြေအနေ")),
         QStringLiteral("Write a team project / sync update from this meeting — progress made, what is in flight, "
                        "blockers and risks, and next steps — suitable for sharing with the team or "
                        "stakeholders."),
         QStringLiteral("trend")},
        {QStringLiteral("follow-up-email"),
         l10nText(QStringLiteral("Follow-up email"), QStringLiteral("နောက်ဆက်တွဲ အီးမေးလ်")),
         QStringLiteral("Draft a ready-to-send follow-up EMAIL about this meeting, in the same language as the "
                        "note. It must look like an email, not a report: a \"Subject:\" line (word translated to "
                        "the output language), a greeting (no bracketed placeholders — omit the name if unknown), "
                        "a 1-2 sentence thanks/context opener, a short bulleted recap of decisions, a next-steps "
                        "list with the owners and dates that were mentioned, and a sign-off. Under 200 words. Only "
                        "facts from the note; never invent attendees, owners, or dates."),
         QStringLiteral("mail")},
        {QStringLiteral("formal-minutes"),
         l10nText(QStringLiteral("Formal minutes"), QStringLiteral("တရားဝင် အစည်းအဝေးမှတ်တမ်း")),
         QStringLiteral("Reformat this conversation as formal meeting minutes — Attendees, Agenda, Discussion, "
                        "Decisions, Action Items. Include the Attendees section ONLY if named speakers appear in the "
                        "note — never output placeholder attendees or \"to be filled in\" lines; omit any section "
                        "that has no real content."),
         QStringLiteral("gavel")},
    };
}

// A note without a category counts as a meeting. The names are compared exactly, case included,
// and any other category falls to the general set.
bool usesMeetingSet(const std::optional<QString> &category)
{
    return !category || *category == QLatin1String("meeting") || *category == QLatin1String("interview")
        || *category == QLatin1String("podcast");
}

// Returns a copy of the first action with the key, so the result outlives the temporary list it
// was found in.
std::optional<NoteAction> findKey(const QList<NoteAction> &actions, const QString &key)
{
    for (const NoteAction &action : actions) {
        if (action.key == key)
            return action;
    }
    return std::nullopt;
}

} // namespace

QList<NoteAction> noteActionsForCategory(const std::optional<QString> &category)
{
    if (usesMeetingSet(category))
        return meetingSet();
    QList<NoteAction> actions = generalSet();
    // The category has a value here, because usesMeetingSet() has already taken the notes without
    // one. A lecture gets the general set minus its quiz, five actions instead of six.
    if (*category == QLatin1String("lecture"))
        actions.removeIf([](const NoteAction &action) { return action.key == QLatin1String("quiz-me"); });
    return actions;
}

std::optional<NoteAction> noteActionForKey(const std::optional<QString> &category, const std::optional<QString> &key)
{
    if (!key)
        return std::nullopt;
    // The offered set goes first so that a shared key gets the fitting prompt: "concise-summary"
    // on a lecture asks to summarise "this note", although the meeting set has that key as well.
    if (auto offered = findKey(noteActionsForCategory(category), *key))
        return offered;
    // A key that the category doesn't offer is still found: "formal-minutes" on a lecture comes
    // from this set, and "quiz-me" on a lecture from the full general set below. Only a key in
    // neither set gives nothing.
    if (auto meeting = findKey(meetingSet(), *key))
        return meeting;
    return findKey(generalSet(), *key);
}

} // namespace corvella
