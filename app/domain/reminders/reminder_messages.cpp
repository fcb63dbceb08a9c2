/*
 * Supplies the texts of the reminder notifications from a fixed table that holds each message in
 * English and Burmese. reminderMessagesFor() walks the table once, takes one language's half of
 * each entry and returns a new list in table order. The scheduler shuffles that list and deals its
 * messages out to the weekly showings, so the table itself is never reordered.
 */
#include "domain/reminders/reminder_messages.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace {

// Both languages of a message sit in one entry, so the English and Burmese lists have the same
// length and order. An entry written without its second half would still be valid aggregate
// initialisation and give a Burmese notification with an empty title and body, so a new message
// needs both.
struct ReminderTextPair
{
    // The table fills these fields by position, English first. Both have the same type, so
    // swapping the two fields, or the halves of an entry, would compile and show the wrong
    // language. The same goes for title and body inside each half, which are both plain strings.
    ReminderMessage en;
    ReminderMessage my;
};

// In the order they are shuffled from.
const QList<ReminderTextPair> &reminderTextPairs()
{
    // Built on the first call and kept until the program ends; C++ makes the initialisation of a
    // local static run once even with several threads. The table must never become empty, because
    // the scheduler picks a message by a remainder of the list's size. Messages are dealt out at
    // random, so a text can appear at whatever hour and weekday the user chose. The Burmese texts
    // write their numbers with Western digits, as in 1, 2 and 30.
    static const QList<ReminderTextPair> pairs = {
        {{QStringLiteral("Time to record"), QStringLiteral("Capture your thoughts with a quick voice note.")},
         {QStringLiteral("အသံသွင်းဖို့ အချိန်တန်ပြီ"), QStringLiteral("သင့်အတွေးတွေကို အသံမှတ်စုတိုလေးနဲ့ မှတ်ထားလိုက်ပါ။")}},
        {{QStringLiteral("Your mic is waiting 🎙️"), QStringLiteral("One minute of talking beats an hour of typing.")},
         {QStringLiteral("မိုက်က စောင့်နေပြီ 🎙️"), QStringLiteral("1 မိနစ် ပြောလိုက်တာ 1 နာရီ စာရိုက်တာထက် ပိုတန်ပါတယ်။")}},
        {{QStringLiteral("Got a thought?"), QStringLiteral("Say it now — Corvella will turn it into a tidy note.")},
         {QStringLiteral("အတွေးလေး ပေါ်လာပြီလား။"), QStringLiteral("အခုပဲ ပြောလိုက်ပါ — Corvella က သပ်ရပ်တဲ့ မှတ်စုအဖြစ် ပြောင်းပေးပါမယ်။")}},
        {{QStringLiteral("Brain dump time"), QStringLiteral("Speak your mind. We'll handle the writing.")},
         {QStringLiteral("ခေါင်းထဲက အကုန်ထုတ်ချိန်"), QStringLiteral("စိတ်ထဲရှိတာ ပြောလိုက်ပါ။ ရေးတာကတော့ Corvella တာဝန်ပါ။")}},
        {{QStringLiteral("Don't let it slip away"), QStringLiteral("Ideas fade fast. Record one before it's gone.")},
         {QStringLiteral("လက်လွှတ် မခံလိုက်ပါနဲ့"), QStringLiteral("အိုင်ဒီယာတွေက မြန်မြန် ပျောက်တတ်ပါတယ်။ မပျောက်ခင် အသံသွင်းထားလိုက်ပါ။")}},
        {{QStringLiteral("A quick memo?"), QStringLiteral("30 seconds of voice becomes a note you'll actually keep.")},
         {QStringLiteral("အမြန်မှတ်စုလေး မှတ်မလား"), QStringLiteral("စက္ကန့် 30 ပြောလိုက်ရုံနဲ့ တကယ်သိမ်းထားမယ့် မှတ်စုတစ်ခု ဖြစ်လာပါမယ်။")}},
        {{QStringLiteral("What's on your mind?"), QStringLiteral("Hit record and let the words flow.")},
         {QStringLiteral("ဘာတွေ တွေးနေလဲ။"), QStringLiteral("အသံသွင်းခလုတ်ကို နှိပ်ပြီး လွတ်လွတ်လပ်လပ် ပြောလိုက်ပါ။")}},
        {{QStringLiteral("Note o'clock 🕘"), QStringLiteral("Your daily recording moment is here.")},
         {QStringLiteral("မှတ်စုမှတ်ချိန် ရောက်ပြီ 🕘"), QStringLiteral("နေ့စဉ် အသံသွင်းချိန်လေး ရောက်ပါပြီ။")}},
        {{QStringLiteral("Today's highlight?"), QStringLiteral("Tell Corvella one thing worth remembering.")},
         {QStringLiteral("ဒီနေ့ အမှတ်ရဆုံးက ဘာလဲ။"), QStringLiteral("မှတ်ထားသင့်တာ တစ်ခုလောက် Corvella ကို ပြောပြပါ။")}},
        {{QStringLiteral("Small thought, big idea"), QStringLiteral("Record it before the day buries it.")},
         {QStringLiteral("အတွေးလေးက အိုင်ဒီယာကြီး"), QStringLiteral("ဒီနေ့ မကုန်ခင်လေး အသံသွင်းထားလိုက်ပါ။")}},
        {{QStringLiteral("Voice first"), QStringLiteral("Skip the keyboard — just talk.")},
         {QStringLiteral("အသံနဲ့ စလိုက်ပါ"), QStringLiteral("ကီးဘုတ် မလိုပါဘူး — ပြောလိုက်ရုံပါပဲ။")}},
        {{QStringLiteral("Capture the moment"), QStringLiteral("A quick voice note keeps today from blurring.")},
         {QStringLiteral("ဒီအခိုက်အတန့်ကို သိမ်းလိုက်ပါ"), QStringLiteral("အသံမှတ်စုလေးတစ်ခုက ဒီနေ့ကို မမေ့အောင် သိမ်းပေးထားပါလိမ့်မယ်။")}},
        {{QStringLiteral("Your future self says thanks"), QStringLiteral("Record what matters right now.")},
         {QStringLiteral("နောင်တစ်ချိန်မှာ သင်ကိုယ်တိုင် ကျေးဇူးတင်လိမ့်မယ်"), QStringLiteral("အခု အရေးကြီးနေတာကို အသံသွင်းထားလိုက်ပါ။")}},
        {{QStringLiteral("One take is enough"), QStringLiteral("Speak naturally. Get perfect notes.")},
         {QStringLiteral("တစ်ခါပြောရုံနဲ့ ရပါတယ်"), QStringLiteral("သဘာဝအတိုင်း ပြောလိုက်ပါ။ သပ်ရပ်တဲ့ မှတ်စု ရလိမ့်မယ်။")}},
        {{QStringLiteral("Quick check-in"), QStringLiteral("How's your day going? Say it in a note.")},
         {QStringLiteral("အခြေအနေလေး မေးပါရစေ"), QStringLiteral("ဒီနေ့ ဘယ်လိုနေလဲ။ မှတ်စုတစ်ခုနဲ့ ပြောပြလိုက်ပါ။")}},
        {{QStringLiteral("Idea parking 🅿️"), QStringLiteral("Park that thought in Corvella before it drives off.")},
         {QStringLiteral("အိုင်ဒီယာ ရပ်နားစခန်း 🅿️"), QStringLiteral("အဲ့ဒီအတွေးလေး မထွက်ပြေးခင် Corvella မှာ ရပ်နားထားလိုက်ပါ။")}},
        {{QStringLiteral("Journaling, the lazy way"), QStringLiteral("Talk for a minute. Done.")},
         {QStringLiteral("ဒိုင်ယာရီ အလွယ်နည်း"), QStringLiteral("1 မိနစ်လောက် ပြောလိုက်ပါ။ ပြီးပြီ။")}},
        {{QStringLiteral("It's recording time"), QStringLiteral("Your scheduled moment to get it all out.")},
         {QStringLiteral("အသံသွင်းချိန် ရောက်ပြီ"), QStringLiteral("စိတ်ထဲရှိတာ အကုန်ထုတ်ပြောဖို့ သင်သတ်မှတ်ထားတဲ့ အချိန်ပါ။")}},
        {{QStringLiteral("Still thinking about it?"), QStringLiteral("Stop rehearsing — record it.")},
         {QStringLiteral("တွေးနေတုန်းလား။"), QStringLiteral("စိတ်ထဲမှာပဲ မတွေးနေပါနဲ့ — အသံသွင်းလိုက်ပါ။")}},
        {{QStringLiteral("Fresh thoughts ahead"), QStringLiteral("Start a voice note and see where it goes.")},
         {QStringLiteral("အတွေးအသစ်တွေ လာပြီ"), QStringLiteral("အသံမှတ်စု စလိုက်ပြီး ဘယ်ရောက်သွားလဲ ကြည့်လိုက်ပါ။")}},
        {{QStringLiteral("Memory insurance 📼"), QStringLiteral("A voice note today saves a headache tomorrow.")},
         {QStringLiteral("မှတ်ဉာဏ် အာမခံ 📼"), QStringLiteral("ဒီနေ့ အသံသွင်းထားရင် မနက်ဖြန် ခေါင်းမစားရတော့ပါဘူး။")}},
        {{QStringLiteral("Talk it out"), QStringLiteral("Even a messy ramble becomes a clean note.")},
         {QStringLiteral("ပြောလိုက်ပါ"), QStringLiteral("ပေါ့ပေါ့ပါးပါး ပြောထားတာတောင် သပ်ရပ်တဲ့ မှတ်စု ဖြစ်လာပါမယ်။")}},
        {{QStringLiteral("Plans, ideas, reminders?"), QStringLiteral("Whatever it is — say it, and we'll sort it.")},
         {QStringLiteral("အစီအစဉ်လား၊ အိုင်ဒီယာလား၊ မမေ့ဖို့လား။"), QStringLiteral("ဘာပဲဖြစ်ဖြစ် ပြောလိုက်ပါ — Corvella က စီစဉ်ပေးပါမယ်။")}},
        {{QStringLiteral("Your daily note nudge"), QStringLiteral("Two minutes of voice keeps your notes alive.")},
         {QStringLiteral("နေ့စဉ် မှတ်စု သတိပေးချက်လေး"), QStringLiteral("တစ်နေ့ 2 မိနစ် ပြောရုံနဲ့ သင့်မှတ်စုတွေ ဆက်ရှင်နေပါမယ်။")}},
        {{QStringLiteral("Something worth keeping?"), QStringLiteral("Record it now, find it later with search.")},
         {QStringLiteral("သိမ်းထားသင့်တာလေး ရှိလား။"), QStringLiteral("အခု အသံသွင်းထားပါ။ နောက်မှ ရှာဖွေမှုနဲ့ ပြန်တွေ့နိုင်ပါတယ်။")}},
        {{QStringLiteral("The mic misses you 🎙️"), QStringLiteral("It's been waiting all day for this.")},
         {QStringLiteral("မိုက်လေးက သင့်ကို လွမ်းနေပြီ 🎙️"), QStringLiteral("တစ်နေကုန် ဒီအချိန်လေးကို စောင့်နေတာပါ။")}},
        {{QStringLiteral("Speak now"), QStringLiteral("Turn a passing thought into a lasting note.")},
         {QStringLiteral("အခုပဲ ပြောလိုက်ပါ"), QStringLiteral("ဖြတ်ခနဲ တွေးမိတာလေးကို ရေရှည် မှတ်စုအဖြစ် ပြောင်းလိုက်ပါ။")}},
        {{QStringLiteral("Little wins count"), QStringLiteral("Log one thing you got done today.")},
         {QStringLiteral("အောင်မြင်မှုလေးတွေကလည်း အရေးပါတယ်"), QStringLiteral("ဒီနေ့ ပြီးအောင်လုပ်နိုင်ခဲ့တာ တစ်ခုလောက် မှတ်ထားလိုက်ပါ။")}},
        {{QStringLiteral("Tomorrow-you will forget"), QStringLiteral("Today-you can fix that with a voice note.")},
         {QStringLiteral("မနက်ဖြန်ဆို မေ့သွားလိမ့်မယ်"), QStringLiteral("ဒီနေ့ အသံမှတ်စုလေးတစ်ခုနဲ့ ကြိုသိမ်းထားလိုက်ပါ။")}},
        {{QStringLiteral("Reminder: you had ideas"), QStringLiteral("Get them out of your head and into Corvella.")},
         {QStringLiteral("သတိပေးချက် — အိုင်ဒီယာတွေ ရှိခဲ့တယ်နော်"), QStringLiteral("ခေါင်းထဲက ထုတ်ပြီး Corvella ထဲ ထည့်လိုက်ပါ။")}},
    };
    // The reference stays valid because the list is static, and const keeps callers from
    // reordering it.
    return pairs;
}

} // namespace

// Each call builds its own list, so the caller may shuffle or change it freely. Its length is that
// of the table, which sets how many showings get different texts: with 30 entries, the 31st
// showing of one scheduling run repeats the first message.
QList<ReminderMessage> reminderMessagesFor(const AppLocalizations &l10n)
{
    QList<ReminderMessage> messages;
    // The whole half is chosen at once, so a title and its body are always in the same language.
    for (const ReminderTextPair &pair : reminderTextPairs())
        messages.append(l10n.isMyanmar() ? pair.my : pair.en);
    // Still in table order and the same on each call for one language; the random order comes only
    // from the scheduler.
    return messages;
}

} // namespace corvella
