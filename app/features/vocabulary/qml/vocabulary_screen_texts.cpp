/*
 * Builds the screen's messages in English and Burmese, with l10nText choosing between the two when
 * the function is called. The results are plain strings, so a message already on show keeps its
 * language after a switch.
 */
#include "vocabulary_screen_texts.h"

#include "core/l10n/app_localizations.h"

namespace corvella::vocabulary_texts {

QString full()
{
    return l10nText(QStringLiteral("Vocabulary is full. Remove a word before adding another."),
                    QStringLiteral("ဝေါဟာရ ပြည့်နေပါပြီ။ နောက်တစ်လုံး မထည့်ခင် တစ်လုံး ဖယ်ရှားပါ။"));
}

QString alreadySaved(const QString &text)
{
    // The language is chosen first and the term inserted second, so each translation can place %1
    // where its grammar wants it. With a single arg call, a term that itself contains "%1" is
    // inserted as typed.
    return l10nText(QStringLiteral("“%1” is already in your Vocabulary."), QStringLiteral("“%1” က ဝေါဟာရထဲမှာ ရှိပြီးသားပါ။"))
        .arg(text);
}

QString couldNotSave(const QString &text)
{
    return l10nText(QStringLiteral("Couldn't save “%1”. Try again."),
                    QStringLiteral("“%1” ကို သိမ်းလို့ မရပါ။ ထပ်ကြိုးစားကြည့်ပါ။"))
        .arg(text);
}

QString added(const QString &text)
{
    return l10nText(QStringLiteral("“%1” added to Vocabulary"), QStringLiteral("“%1” ကို ဝေါဟာရထဲ ထည့်ပြီးပါပြီ")).arg(text);
}

QString removed(const QString &term)
{
    return l10nText(QStringLiteral("Removed “%1”"), QStringLiteral("“%1” ကို ဖယ်ရှားပြီးပါပြီ")).arg(term);
}

QString removedSubtitle()
{
    return l10nText(QStringLiteral("Recordings won't use it any more"),
                    QStringLiteral("အသံဖမ်းချက်တွေမှာ ဒီစကားလုံးကို မသုံးတော့ပါ"));
}

QString undo() { return l10nText(QStringLiteral("Undo"), QStringLiteral("ပြန်ယူမယ်")); }

QString couldNotRestore(const QString &term)
{
    return l10nText(QStringLiteral("Couldn’t bring back “%1”."), QStringLiteral("“%1” ကို ပြန်ယူလို့ မရပါ။")).arg(term);
}

QString noMatch(const QString &query)
{
    return l10nText(QStringLiteral("No words match “%1”"), QStringLiteral("“%1” နဲ့ ကိုက်တဲ့ စကားလုံး မရှိပါ")).arg(query);
}

} // namespace corvella::vocabulary_texts
