/*
 * Builds the table of captions and messages for the host, each under a fixed key. macLabels makes
 * an empty MacLabels and passes it through six append functions, one for each group of texts,
 * which add to it by reference. Most entries give l10n.text an English and a Burmese wording with
 * the context "host labels". Where the wording depends on the platform, an #ifdef picks it at
 * compile time under the same key, so code looking up a key need not know the platform.
 * Placeholders such as {app} are left in the text, since no values are supplied here.
 */
#include "domain/mac/mac_label_texts.h"

#include "core/l10n/app_localizations.h"
#include "domain/mac/mac_labels.h"

// The host's texts. A text that names a key, a shortcut or the system's settings uses this desktop's words: the
// Mac's keys (⌘, Option) and its System Settings there, Ctrl, Alt and Settings elsewhere.

namespace corvella {

// The result is a snapshot: the localisation and the sidebar state are read during the call, and
// nothing here updates the labels later. A change of either one shows only after this is called
// again and the new labels are used.
MacLabels macLabels(const AppLocalizations &l10n, bool sidebarCollapsed)
{
    MacLabels labels;
    // No key appears in more than one group, so the order of these calls never decides which text
    // a key gets. A new label needs a key that none of the six functions uses.
    appendRecordingLabels(labels, l10n);
    appendDictationKeyLabels(labels, l10n);
    appendDictationStatusLabels(labels, l10n);
    appendDictationHelpLabels(labels, l10n);
    // The only group that needs the sidebar state, because one of its captions depends on it.
    appendMenuLabels(labels, l10n, sidebarCollapsed);
    appendDesktopKeyLabels(labels, l10n);
    return labels;
}

// Covers recording, its bar and the meeting prompts. Words for a state and for the action leading
// to it have separate keys, such as "paused" and "pause" or "recording" and "record", and must not
// be swapped even where the English looks close.
void appendRecordingLabels(MacLabels &labels, const AppLocalizations &l10n)
{
    labels.add("ready", l10n.text("Ready", "အသင့်", "host labels"));
    labels.add("record", l10n.text("Record", "အသံသွင်းရန်", "host labels"));
    labels.add("quickNote", l10n.text("Quick Note", "အမြန်မှတ်စု", "host labels"));
    // The caption for the app as a whole; "openNote" at the end of this function is the shorter
    // "Open".
    labels.add("open", l10n.text("Open Corvella", "Corvella ကိုဖွင့်ရန်", "host labels"));
    labels.add("quit", l10n.text("Quit Corvella", "Corvella မှထွက်ရန်", "host labels"));
    labels.add("recording", l10n.text("Recording", "အသံသွင်းနေတယ်", "host labels"));
    labels.add("paused", l10n.text("Paused", "ခဏရပ်ထားတယ်", "host labels"));
    labels.add("stop", l10n.text("Stop", "ရပ်ရန်", "host labels"));
    labels.add("finish", l10n.text("Finish", "ပြီးပြီ", "host labels"));
    labels.add("pause", l10n.text("Pause", "ခဏရပ်မယ်", "host labels"));
    labels.add("resume", l10n.text("Resume", "ဆက်သွင်းမယ်", "host labels"));
    labels.add("showWindow", l10n.text("Show window", "ဝင်းဒိုးကို ပြရန်", "host labels"));
    // The placeholder stands at a different place in each language: after "in" in English, at the
    // very start in Burmese. The name therefore has to be put in at {app}, not added to the end,
    // and both wordings must keep the same spelling of the placeholder.
    labels.add("meetingStarted", l10n.text("Meeting started in {app}", "{app} တွင် အစည်းအဝေး စပါပြီ", "host labels"));
    labels.add("meetingBody", l10n.text("Record it with Corvella? Nobody else sees a bot join.",
                                        "Corvella ဖြင့် အသံသွင်းမလား။ bot ဝင်လာတာကို ဘယ်သူမှ မမြင်ရပါ။", "host labels"));
    labels.add("notNow", l10n.text("Not now", "နောက်မှ", "host labels"));
    labels.add("pillEveryone", l10n.text("You + meeting", "သင် + အစည်းအဝေး", "host labels"));
    labels.add("pillMicOnly", l10n.text("Mic only", "မိုက်သာ", "host labels"));
#ifdef Q_OS_MACOS
    // The shortcut is written into the caption itself. If the combination changes, this text has
    // to change in both languages and in both platform branches.
    labels.add("pillHide", l10n.text("Hide (⌘⇧R)", "ဖျောက်ရန် (⌘⇧R)", "host labels"));
#else
    labels.add("pillHide", l10n.text("Hide (Ctrl+Shift+R)", "ဖျောက်ရန် (Ctrl+Shift+R)", "host labels"));
#endif
    // Both captions are sent under their own keys, so the bar can change between shown and hidden
    // without new labels. The sidebar caption in appendMenuLabels works the other way, with one
    // key and the text chosen here.
    labels.add("showBar", l10n.text("Show recording bar", "အသံသွင်းဘားကို ပြရန်", "host labels"));
    labels.add("hideBar", l10n.text("Hide recording bar", "အသံသွင်းဘားကို ဖျောက်ရန်", "host labels"));
    labels.add("pillAllow", l10n.text("Allow meeting audio", "အစည်းအဝေးအသံကို ခွင့်ပြုရန်", "host labels"));
    // A caption, not the setting: the host settings map has a boolean under the same name.
    // "meetingAutoStop" below is shared in the same way, so a search for either name finds both
    // uses.
    labels.add("openAtLogin", l10n.text("Open at login", "ဝင်ရောက်ချိန်တွင် ဖွင့်ရန်", "host labels"));
    labels.add("meetingAsk", l10n.text("Ask when a meeting starts", "အစည်းအဝေး စသည့်အခါ မေးရန်", "host labels"));
    labels.add("meetingDontAsk", l10n.text("Don't ask for {app}", "{app} အတွက် မမေးပါနှင့်", "host labels"));
    labels.add("meetingEnded", l10n.text("Meeting ended in {app}", "{app} တွင် အစည်းအဝေး ပြီးပါပြီ", "host labels"));
    // The unit is part of the text, so {seconds} should be filled with the bare number: 5 gives
    // "Stopping the recording in 5 s".
    labels.add("meetingEndedBody", l10n.text("Stopping the recording in {seconds} s",
                                             "{seconds} စက္ကန့်အတွင်း အသံသွင်းခြင်းကို ရပ်ပါမည်", "host labels"));
    labels.add("stopNow", l10n.text("Stop now", "ယခု ရပ်ရန်", "host labels"));
    labels.add("keepRecording", l10n.text("Keep Recording", "ဆက်မှတ်တမ်းတင်မည်", "host labels"));
    labels.add("meetingAutoStop", l10n.text("Stop when the meeting ends", "အစည်းအဝေးပြီးလျှင် ရပ်ရန်", "host labels"));
    labels.add("saving", l10n.text("Saving…", "သိမ်းနေသည်…", "host labels"));
    // "dictWriting" in the dictation status group has the same words in both languages. They are
    // separate entries, so rewording one leaves the other as it was.
    labels.add("transcribing", l10n.text("Transcribing…", "စာသားပြောင်းနေသည်…", "host labels"));
    labels.add("noteReady", l10n.text("Note created!", "မှတ်စု ဖန်တီးပြီးပါပြီ!", "host labels"));
    labels.add("openNote", l10n.text("Open", "ဖွင့်မယ်", "host labels"));
}

// Covers the dictation key and the clashes it can have with other programs. {key} stands for a
// single dictation key and {shortcut} for a combination, and a clash text carries whichever one it
// is about.
void appendDictationKeyLabels(MacLabels &labels, const AppLocalizations &l10n)
{
    labels.add("dictate", l10n.text("Dictate", "အသံဖြင့် စာရေးရန်", "host labels"));
    // With "Right Option" for {key} the English reads "hold Right Option", while the Burmese
    // begins with the key. A caller that joined the word and the key itself would get the Burmese
    // order wrong.
    labels.add("dictHold", l10n.text("hold {key}", "{key} ကို ဖိထားပါ", "host labels"));
    labels.add("dictPress", l10n.text("press {key}", "{key} ကို နှိပ်ပါ", "host labels"));
    labels.add("dictKey", l10n.text("Key", "ခလုတ်", "host labels"));
#ifdef Q_OS_MACOS
    // The label's key says Option on every platform, like the host's value "rightOption"; only the
    // visible text changes to Alt away from the Mac.
    labels.add("dictKeyRightOption", l10n.text("Right Option", "ညာဘက် Option", "host labels"));
#else
    labels.add("dictKeyRightOption", l10n.text("Right Alt", "ညာဘက် Alt", "host labels"));
#endif
    // {title} takes a finished sentence: "Notes is open" gives "Notes is open — see Dictation in
    // Corvella". Any placeholder inside that title has to be filled as well, or it would show up
    // as raw text in the notice.
    labels.add("dictClashNotice", l10n.text("{title} — see Dictation in Corvella",
                                            "{title} — Corvella ရှိ Dictation တွင် ကြည့်ပါ", "host labels"));
    // The next three texts make claims of different strength: the app uses the key, the app is
    // merely open, or the app is able to change what keys do. Showing the first for a mere
    // possibility would tell the user something that is not known.
    labels.add("dictClashAppTitle", l10n.text("{app} also uses {key}", "{app} သည်လည်း {key} ကို သုံးသည်", "host labels"));
    labels.add("dictClashAppMaybeTitle", l10n.text("{app} is open", "{app} ဖွင့်ထားသည်", "host labels"));
    labels.add("dictClashRemapTitle", l10n.text("{app} can change what keys do",
                                                "{app} သည် ခလုတ်များ၏ လုပ်ဆောင်ချက်ကို ပြောင်းနိုင်သည်", "host labels"));
#ifdef Q_OS_MACOS
    // The four texts that name the system exist in both branches under the same four keys. A label
    // added to or renamed in only one branch would be absent on the other platform, and the
    // compiler would not notice.
    labels.add("dictClashGlobeTitle", l10n.text("macOS also uses the fn (🌐) key",
                                                "macOS သည်လည်း fn (🌐) ခလုတ်ကို သုံးသည်", "host labels"));
    labels.add("dictClashMacDictationTitle", l10n.text("macOS Dictation is on", "macOS Dictation ဖွင့်ထားသည်", "host labels"));
    // This one is only for the combination that switches keyboard language; the next covers the
    // system's other shortcuts.
    labels.add("dictClashSystemInputTitle", l10n.text("macOS uses {shortcut} to switch keyboard language",
                                                      "macOS သည် ကီးဘုတ်ဘာသာစကား ပြောင်းရန် {shortcut} ကို သုံးသည်", "host labels"));
    labels.add("dictClashSystemTitle", l10n.text("macOS uses {shortcut} for one of its shortcuts",
                                                 "macOS သည် {shortcut} ကို ၎င်း၏ shortcut တစ်ခုအတွက် သုံးသည်", "host labels"));
#else
    // The key names still mention the globe and the Mac, but the words shown here do not. The keys
    // have to stay as they are to match the other branch.
    labels.add("dictClashGlobeTitle", l10n.text("This desktop also uses the fn key",
                                                "ဤ desktop သည်လည်း fn ခလုတ်ကို သုံးသည်", "host labels"));
    labels.add("dictClashMacDictationTitle", l10n.text("This desktop's own dictation is on",
                                                       "ဤ desktop ၏ ကိုယ်ပိုင် dictation ဖွင့်ထားသည်", "host labels"));
    labels.add("dictClashSystemInputTitle", l10n.text("This desktop uses {shortcut} to switch keyboard language",
                                                      "ဤ desktop သည် ကီးဘုတ်ဘာသာစကား ပြောင်းရန် {shortcut} ကို သုံးသည်", "host labels"));
    labels.add("dictClashSystemTitle", l10n.text("This desktop uses {shortcut} for one of its shortcuts",
                                                 "ဤ desktop သည် {shortcut} ကို ၎င်း၏ shortcut တစ်ခုအတွက် သုံးသည်", "host labels"));
#endif
    // The first text needs a program's name. The second has no {app}, so it can be shown when the
    // combination is taken but the program holding it is not known.
    labels.add("dictClashTakenTitle", l10n.text("{app} is using {shortcut}", "{app} သည် {shortcut} ကို သုံးနေသည်", "host labels"));
    labels.add("dictClashTakenUnknownTitle", l10n.text("Another app is using {shortcut}",
                                                       "အခြား app တစ်ခုက {shortcut} ကို သုံးနေသည်", "host labels"));
}

// Covers the stages of a dictation, from listening through writing to the inserted or copied text,
// and a few captions for its settings.
void appendDictationStatusLabels(MacLabels &labels, const AppLocalizations &l10n)
{
    labels.add("dictHandsFree", l10n.text("Hands-free", "လက်မလိုဘဲ", "host labels"));
    // Three listening texts tell the user how to end a take: press again to insert, press again to
    // finish, and, further down as "dictListening", release to insert. Mixing them up would give
    // an instruction that does not fit the way the take was started.
    labels.add("dictListeningHandsFree", l10n.text("Listening · press again to insert",
                                                   "နားထောင်နေသည် · ထည့်ရန် ထပ်နှိပ်ပါ", "host labels"));
    // Says "finish" and not "insert" because in copy mode the text goes to the clipboard and the
    // user pastes it.
    labels.add("dictListeningCopy", l10n.text("Listening · press again to finish",
                                              "နားထောင်နေသည် · ပြီးရန် ထပ်နှိပ်ပါ", "host labels"));
    labels.add("dictCopied", l10n.text("Copied", "ကူးယူပြီးပါပြီ", "host labels"));
#ifdef Q_OS_MACOS
    // The key speaks of Cmd V on every platform, while the text names the paste keys of the
    // platform being built.
    labels.add("dictPressCmdV", l10n.text("press ⌘V to paste", "ကူးထည့်ရန် ⌘V ကို နှိပ်ပါ", "host labels"));
#else
    labels.add("dictPressCmdV", l10n.text("press Ctrl+V to paste", "ကူးထည့်ရန် Ctrl+V ကို နှိပ်ပါ", "host labels"));
#endif
    // The same word in both languages, as the host's settings call it.
    labels.add("dictShortcut", QStringLiteral("Shortcut"));
    // A menu caption despite its place among the dictation texts. appendMenuLabels does not add
    // it, so leaving this group out would also lose the update item's text.
    labels.add("menuCheckUpdates", l10n.text("Check for Updates…", "အပ်ဒိတ်များကို စစ်ဆေးရန်…", "host labels"));
    labels.add("dictChange", l10n.text("Change…", "ပြောင်းမယ်…", "host labels"));
    labels.add("dictTurnOn", l10n.text("Turn on", "ဖွင့်ရန်", "host labels"));
    labels.add("dictListening", l10n.text("Listening · release to insert",
                                          "နားထောင်နေသည် · ထည့်ရန် လွှတ်လိုက်ပါ", "host labels"));
    labels.add("dictWriting", l10n.text("Transcribing…", "စာသားပြောင်းနေသည်…", "host labels"));
    labels.add("dictTranslating", l10n.text("Translating…", "ဘာသာပြန်နေသည်…", "host labels"));
    labels.add("dictInserted", l10n.text("Inserted", "ထည့်ပြီးပါပြီ", "host labels"));
    // Only the end of a phrase, without a placeholder: the key to press is not named here and has
    // to be shown next to it.
    labels.add("dictPasteAgain", l10n.text("to paste again", "ထပ်ကူးထည့်ရန်", "host labels"));
    labels.add("dictCouldNotPaste", l10n.text("Could not paste here", "ဤနေရာတွင် ကူးထည့်၍ မရပါ", "host labels"));
    // Same words as "menuCopy", but a separate entry, so the two can be reworded independently.
    labels.add("dictCopy", l10n.text("Copy", "ကူးမယ်", "host labels"));
}

// Covers what the user reads when a dictation did not go as expected, and what to do next. Texts
// that tell the user to paste by hand name the paste keys and so exist once for each platform; the
// others are shared.
void appendDictationHelpLabels(MacLabels &labels, const AppLocalizations &l10n)
{
#ifdef Q_OS_MACOS
    // Only the paste keys differ between the branches; both call the permission Accessibility.
    labels.add("dictNeedsAccessibility",
               l10n.text("Corvella isn't allowed to paste yet · allow it in Accessibility, then ⌘V works here",
                         "Corvella ကို ကူးထည့်ခွင့် မပေးရသေးပါ · Accessibility တွင် ခွင့်ပြုပါ၊ ထို့နောက် ဤနေရာတွင် ⌘V အလုပ်လုပ်ပါမည်", "host labels"));
#else
    labels.add("dictNeedsAccessibility",
               l10n.text("Corvella isn't allowed to paste yet · allow it in Accessibility, then Ctrl+V works here",
                         "Corvella ကို ကူးထည့်ခွင့် မပေးရသေးပါ · Accessibility တွင် ခွင့်ပြုပါ၊ ထို့နောက် ဤနေရာတွင် Ctrl+V အလုပ်လုပ်ပါမည်", "host labels"));
#endif
    labels.add("dictAllowPasteFirst", l10n.text("Allow Corvella to paste first — see the Corvella window",
                                                "Corvella ကို အရင် ကူးထည့်ခွင့်ပြုပါ — Corvella ဝင်းဒိုးတွင် ကြည့်ပါ", "host labels"));
#ifdef Q_OS_MACOS
    // Clicking comes before pasting in the instruction, since the text is meant for the box that
    // the user selects.
    labels.add("dictSecureInput", l10n.text("Another app is blocking typing here · click in the box, then ⌘V",
                                            "အခြား app တစ်ခုက ဤနေရာတွင် စာရိုက်ခြင်းကို တားထားသည် · အကွက်ထဲ နှိပ်ပြီး ⌘V", "host labels"));
#else
    labels.add("dictSecureInput", l10n.text("Another app is blocking typing here · click in the box, then Ctrl+V",
                                            "အခြား app တစ်ခုက ဤနေရာတွင် စာရိုက်ခြင်းကို တားထားသည် · အကွက်ထဲ နှိပ်ပြီး Ctrl+V", "host labels"));
#endif
    labels.add("dictOpenSettings", l10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "host labels"));
    // The longer form of "dictCopied". Both say that the text is on the clipboard, so neither fits
    // when nothing was copied.
    labels.add("dictCopiedTitle", l10n.text("Copied — ready to paste", "ကူးယူပြီးပါပြီ — ကူးထည့်ရန် အသင့်", "host labels"));
#ifdef Q_OS_MACOS
    // This text and "dictAppRefused" end in the same keys but give different causes: nothing was
    // there to receive the text, or the app did not accept it.
    labels.add("dictNoTextBox", l10n.text("No text box was selected · click where it goes, then ⌘V",
                                          "စာအကွက် ရွေးမထားပါ · ထည့်မည့်နေရာကို နှိပ်ပြီး ⌘V", "host labels"));
    labels.add("dictAppRefused", l10n.text("The app did not take it · click in the box, then ⌘V",
                                           "app က လက်မခံပါ · အကွက်ထဲ နှိပ်ပြီး ⌘V", "host labels"));
#else
    labels.add("dictNoTextBox", l10n.text("No text box was selected · click where it goes, then Ctrl+V",
                                          "စာအကွက် ရွေးမထားပါ · ထည့်မည့်နေရာကို နှိပ်ပြီး Ctrl+V", "host labels"));
    labels.add("dictAppRefused", l10n.text("The app did not take it · click in the box, then Ctrl+V",
                                           "app က လက်မခံပါ · အကွက်ထဲ နှိပ်ပြီး Ctrl+V", "host labels"));
#endif
    // The messages from here to "dictNoSpeech" separate the causes of an empty result: speech not
    // understood, writing it down failed, a silent microphone, voices too far away, or no speech.
    // Each asks something different of the user, and the choice between them is not made here.
    labels.add("dictNothing", l10n.text("Didn't catch that", "မကြားလိုက်ပါ", "host labels"));
    labels.add("dictFailed", l10n.text("Could not write that down", "စာအဖြစ် မရေးနိုင်ပါ", "host labels"));
    // {mic} is the place for the microphone's name, which lets the user see that the wrong device
    // is in use.
    labels.add("dictNoMic", l10n.text("No sound from the microphone — {mic}", "မိုက်ခရိုဖုန်းမှ အသံမရှိပါ — {mic}", "host labels"));
    labels.add("dictFar", l10n.text("Only distant voices — speak closer to the mic",
                                    "အဝေးမှ အသံများသာ ကြားရသည် — မိုက်နား ကပ်ပြီး ပြောပါ", "host labels"));
    labels.add("dictNoSpeech", l10n.text("Didn't hear anything — try again", "ဘာမှ မကြားရပါ — ထပ်စမ်းကြည့်ပါ", "host labels"));
    // Esc is written into the text and is the same on all platforms, so it needs no second branch.
    labels.add("dictSlow", l10n.text("Taking a while · Esc to stop", "အချိန်ယူနေသည် · ရပ်ရန် Esc", "host labels"));
    labels.add("dictCancelled", l10n.text("Cancelled", "ပယ်ဖျက်ပြီးပါပြီ", "host labels"));
    labels.add("dictNotHeardYet", l10n.text("Nothing heard yet — speak now", "ဘာမှ မကြားရသေးပါ — ယခု ပြောပါ", "host labels"));
    // The number is fixed in both languages, unlike {seconds} in "meetingEndedBody". If the
    // warning came at another moment, the text would be wrong until it was edited here.
    labels.add("dictSecondsLeft", l10n.text("10 seconds left", "10 စက္ကန့် ကျန်သည်", "host labels"));
    // A full sentence for holding the key; the next one is for pressing it twice. "dictHold" and
    // "dictPress" are the short forms of the same two instructions.
    labels.add("dictHoldAndSpeak", l10n.text("Hold {key} while you speak", "ပြောနေစဉ် {key} ကို ဖိထားပါ", "host labels"));
    labels.add("dictPressAndSpeak", l10n.text("Press {key}, speak, then press it again",
                                              "{key} ကို နှိပ်၊ ပြော၊ ပြီးလျှင် ထပ်နှိပ်ပါ", "host labels"));
    labels.add("dictMicFailed", l10n.text("Couldn't turn on the microphone", "မိုက်ခရိုဖုန်းကို ဖွင့်၍ မရပါ", "host labels"));
#ifdef Q_OS_MACOS
    // Here the branches differ in the name of the settings, not in a key. The Burmese text keeps
    // the English name System Settings on the Mac and uses the translated word elsewhere.
    labels.add("dictMicDenied", l10n.text("Allow Corvella to use the microphone in System Settings",
                                          "System Settings တွင် Corvella ကို မိုက်ခရိုဖုန်း သုံးခွင့်ပြုပါ", "host labels"));
#else
    labels.add("dictMicDenied", l10n.text("Allow Corvella to use the microphone in Settings",
                                          "ဆက်တင်များတွင် Corvella ကို မိုက်ခရိုဖုန်း သုံးခွင့်ပြုပါ", "host labels"));
#endif
    labels.add("dictBusy", l10n.text("Finish the recording in progress first.",
                                     "လက်ရှိ အသံသွင်းနေတာကို အရင် ပြီးအောင်လုပ်ပါ။", "host labels"));
}

// Covers the menu bar. These label keys are not the command ids that "menu" carries: the caption
// is "menuMapFit" while its command is "map.fit", so a new menu item needs an entry in both
// places.
void appendMenuLabels(MacLabels &labels, const AppLocalizations &l10n, bool sidebarCollapsed)
{
    labels.add("menuFile", l10n.text("File", "ဖိုင်", "host labels"));
    labels.add("menuView", l10n.text("View", "မြင်ကွင်း", "host labels"));
    labels.add("menuWindow", l10n.text("Window", "ဝင်းဒိုး", "host labels"));
    labels.add("menuSettings", l10n.text("Settings…", "ဆက်တင်များ…", "host labels"));
    labels.add("menuSearchNotes", l10n.text("Search Notes", "မှတ်စုများ ရှာရန်", "host labels"));
    // The words of the app's own back buttons.
    labels.add("menuBack", l10n.text("Back", "နောက်သို့", "host labels"));
    labels.add("menuHome", l10n.text("Home", "ပင်မ", "host labels"));
    labels.add("menuNotes", l10n.text("Notes", "မှတ်စုများ", "host labels"));
    labels.add("menuTodo", l10n.text("To-do", "ဆောင်ရွက်ရန်", "host labels"));
    labels.add("menuAskAi", l10n.text("Ask AI", "AI မေးမယ်", "host labels"));
    labels.add("menuMapZoomIn", l10n.text("Zoom In", "ချဲ့ရန်", "host labels"));
    labels.add("menuMapZoomOut", l10n.text("Zoom Out", "ချုံ့ရန်", "host labels"));
    labels.add("menuMapFit", l10n.text("Fit Map", "မြေပုံကို အံကိုက်ပြရန်", "host labels"));
    labels.add("menuMapActual", l10n.text("Actual Size", "မူလ အရွယ်အစား", "host labels"));
    labels.add("menuMapFind", l10n.text("Find on Map", "မြေပုံပေါ်တွင် ရှာရန်", "host labels"));
    // One caption serves both directions, because the state of the map's topics is not passed to
    // this function.
    labels.add("menuMapFold", l10n.text("Open or Fold All Topics", "ခေါင်းစဉ်အားလုံးကို ဖွင့်ရန် သို့မဟုတ် ခေါက်ရန်", "host labels"));
    labels.add("menuMapControls", l10n.text("Map Controls…", "မြေပုံ ထိန်းချုပ်မှုများ…", "host labels"));
    labels.add("menuMapAllNotes", l10n.text("How Your Notes Connect", "သင့်မှတ်စုများ ဆက်စပ်ပုံ", "host labels"));
    // The caption names what the click will do, not the present state: a collapsed sidebar gives
    // "Show Sidebar". Labels built before the sidebar was toggled therefore offer the wrong action
    // until they are built again.
    labels.add("menuSidebar", sidebarCollapsed ? l10n.text("Show Sidebar", "ဘေးဘားကို ပြရန်", "host labels")
                                               : l10n.text("Hide Sidebar", "ဘေးဘားကို ဖျောက်ရန်", "host labels"));
    // The standard items of the window's Edit and Window menus, in the app's language like the rest.
    labels.add("menuEdit", l10n.text("Edit", "ပြင်ဆင်ရန်", "host labels"));
    labels.add("menuUndo", l10n.text("Undo", "ပြန်ယူမယ်", "host labels"));
    labels.add("menuRedo", l10n.text("Redo", "ပြန်လုပ်ရန်", "host labels"));
    labels.add("menuCut", l10n.text("Cut", "ဖြတ်ယူရန်", "host labels"));
    labels.add("menuCopy", l10n.text("Copy", "ကူးမယ်", "host labels"));
    labels.add("menuPaste", l10n.text("Paste", "ကူးထည့်မယ်", "host labels"));
    labels.add("menuPastePlain", l10n.text("Paste as Plain Text", "စာသားသက်သက် ကူးထည့်ရန်", "host labels"));
    labels.add("menuDelete", l10n.text("Delete", "ဖျက်မယ်", "host labels"));
    labels.add("menuSelectAll", l10n.text("Select All", "အားလုံး ရွေးရန်", "host labels"));
    labels.add("menuMinimise", l10n.text("Minimise", "ချုံ့ထားရန်", "host labels"));
}

// Adds the left-hand modifier key and the message for a desktop where no dictation key can be
// watched.
void appendDesktopKeyLabels(MacLabels &labels, const AppLocalizations &l10n)
{
#ifdef Q_OS_MACOS
    // The right-hand key is named in appendDictationKeyLabels, so a change in how these keys are
    // called has to be made in both functions.
    labels.add("dictKeyLeftOption", l10n.text("Left Option", "ဘယ်ဘက် Option", "host labels"));
#else
    labels.add("dictKeyLeftOption", l10n.text("Left Alt", "ဘယ်ဘက် Alt", "host labels"));
#endif
    // A desktop (a Wayland session without the needed portal) may keep every key from other programs.
    labels.add("dictNoKeyWatch", l10n.text("This desktop does not let Corvella watch a dictation key",
                                           "ဤ desktop က Corvella ကို dictation ခလုတ် စောင့်ကြည့်ခွင့် မပေးပါ", "host labels"));
}

} // namespace corvella
