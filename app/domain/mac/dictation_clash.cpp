/*
 * Turns the host's loosely typed clash maps into DictationClash values, and those into rows a view
 * can show. Data runs from listFrom through fromMap to the struct; dictationClashRow then gathers
 * the title, body, icon and buttons of one finding. The kind text steers the wording and most of
 * the button choices, so a new kind needs a branch in title, body and dictationClashButtons.
 * Nothing is stored between calls: language, key name and mode are passed in.
 */
#include "domain/mac/dictation_clash.h"

#include "core/l10n/app_localizations.h"
#include "domain/mac/host_protocol.h"
#include "domain/mac/mac_labels.h"

#include <QVariantMap>

namespace corvella {

namespace {

// Only a real string counts: a number or a missing key gives none and is not converted. An empty
// string stays present, which is why later code tests both has_value and isEmpty.
std::optional<QString> clashText(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// The titles are the host's own texts, so that the app and the host's notice name a clash alike.
QString clashTitleFromLabels(const AppLocalizations &l10n, const QString &label, const QString &app, const QString &keyName)
{
    // One helper serves all titles, because replacing a placeholder the text lacks changes
    // nothing. Both {key} and {shortcut} take the key name.
    QString text = macLabels(l10n, false).text(label);
    text.replace(QStringLiteral("{app}"), app);
    text.replace(QStringLiteral("{key}"), keyName);
    text.replace(QStringLiteral("{shortcut}"), keyName);
    return text;
}

QString globeBody(const AppLocalizations &l10n, const std::optional<QString> &detail)
{
    const QString device = deviceWord(l10n);
    QString first;
    // The comparison is with text, and an empty optional equals no string. A missing detail, or
    // one the host sent as a number and clashText dropped, therefore ends in the keyboard language
    // branch.
    if (detail == QStringLiteral("2"))
        first = l10n.text("Each press also opens the emoji picker.", "နှိပ်တိုင်း emoji ရွေးစရာကိုလည်း ဖွင့်ပါတယ်။");
    else if (detail == QStringLiteral("3"))
        first = l10n.text("Each press also starts the ", "နှိပ်တိုင်း ") + device
            + l10n.text("’s own dictation.", " ရဲ့ ကိုယ်ပိုင် အသံဖြင့်စာရိုက်ခြင်းကိုလည်း စပါတယ်။");
    else
        first = l10n.text("Each press also switches your keyboard language.",
                          "နှိပ်တိုင်း ကီးဘုတ်ဘာသာစကားကိုလည်း ပြောင်းပါတယ်။");
    // The alternative named is the right Option key whatever key is in use now. Its name fills %1
    // in the second sentence only, as arg is called on that text before the joining.
    const QString other = dictationKeyName(host_protocol::value::keyRightOption, l10n);
    return first + QLatin1Char(' ')
        + l10n.text("In Keyboard settings, make the fn key do nothing, or use %1.",
                    "ကီးဘုတ် ဆက်တင်ထဲမှာ fn ခလုတ်ကို ဘာမှမလုပ်အောင် ထားပါ၊ ဒါမှမဟုတ် %1 ကို သုံးပါ။")
              .arg(other);
}

} // namespace

QList<DictationClash> DictationClash::listFrom(const QVariant &value)
{
    QList<DictationClash> clashes;
    // The type must be exactly a variant list; a null value or a string list gives an empty
    // result.
    if (value.typeId() != QMetaType::QVariantList)
        return clashes;
    for (const QVariant &item : value.toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            clashes << fromMap(item.toMap());
    }
    return clashes;
}

DictationClash DictationClash::fromMap(const QVariantMap &map)
{
    DictationClash clash;
    // A map without an id or kind is still kept, with empty text in their place.
    clash.id = clashText(map, QStringLiteral("id")).value_or(QString());
    clash.kind = clashText(map, QStringLiteral("kind")).value_or(QString());
    // Any other weight, or none at all, makes the finding a note.
    clash.clash = clashText(map, QStringLiteral("weight")) == QStringLiteral("clash");
    const QVariant kept = map.value(QStringLiteral("kept"));
    // The type test comes first because toBool also converts other types: the text "yes" would
    // turn true and hide the finding's warning.
    clash.kept = kept.typeId() == QMetaType::Bool && kept.toBool();
    clash.app = clashText(map, host_protocol::key::app);
    clash.bundleId = clashText(map, host_protocol::key::bundleId);
    clash.detail = clashText(map, QStringLiteral("detail"));
    return clash;
}

QString DictationClash::title(const AppLocalizations &l10n, const QString &keyName) const
{
    // Findings without an app get an empty name, which the helper puts in wherever a title has
    // {app}.
    const QString name = app.value_or(QString());
    if (kind == QLatin1String("app"))
        return clashTitleFromLabels(l10n, QStringLiteral("dictClashAppTitle"), name, keyName);
    if (kind == QLatin1String("maybeApp"))
        return clashTitleFromLabels(l10n, QStringLiteral("dictClashAppMaybeTitle"), name, keyName);
    if (kind == QLatin1String("remapper"))
        return clashTitleFromLabels(l10n, QStringLiteral("dictClashRemapTitle"), name, keyName);
    if (kind == QLatin1String("globeKey"))
        return clashTitleFromLabels(l10n, QStringLiteral("dictClashGlobeTitle"), name, keyName);
    if (kind == QLatin1String("macDictation"))
        return clashTitleFromLabels(l10n, QStringLiteral("dictClashMacDictationTitle"), name, keyName);
    if (kind == QLatin1String("macShortcut")) {
        const bool input = detail == QStringLiteral("input");
        return clashTitleFromLabels(l10n, input ? QStringLiteral("dictClashSystemInputTitle") : QStringLiteral("dictClashSystemTitle"),
                                    name, keyName);
    }
    if (kind == QLatin1String("taken")) {
        // An app that is missing and one that is empty both count as unknown, so the title never
        // has a gap where the name belongs.
        const bool named = app.has_value() && !app->isEmpty();
        return clashTitleFromLabels(l10n, named ? QStringLiteral("dictClashTakenTitle") : QStringLiteral("dictClashTakenUnknownTitle"),
                                    name, keyName);
    }
    return QString();
}

QString DictationClash::body(const AppLocalizations &l10n, const QString &keyName) const
{
    // The name is needed only by the "app" branch, where arg applies to the last sentence alone.
    const QString name = app.value_or(QString());
    if (kind == QLatin1String("app"))
        return l10n.text("Holding it starts both apps, so your words may go in twice.",
                         "ဖိထားရင် app နှစ်ခုလုံး စတာမို့ သင့်စကားလုံးတွေ နှစ်ခါ ဝင်သွားနိုင်ပါတယ်။")
            + QLatin1Char(' ')
            + l10n.text("To pause %1, quit it from its icon in the menu bar or tray, or give it another key in its settings.",
                        "%1 ကို ခဏရပ်ဖို့ သူ့ရဲ့ menu bar (သို့) tray အိုင်ကွန်ကနေ ပိတ်ပါ၊ ဒါမှမဟုတ် သူ့ဆက်တင်ထဲမှာ အခြားခလုတ် ပေးပါ။")
                  .arg(name);
    // The key name stands between two translated halves, so the spaces and the comma at their
    // edges are part of the texts and must stay.
    if (kind == QLatin1String("maybeApp"))
        return l10n.text("If it also uses ", "အဲဒီ app ကလည်း ") + keyName
            + l10n.text(", both apps will listen. Give one of them another key.",
                        " ကို သုံးရင် app နှစ်ခုလုံး နားထောင်ပါလိမ့်မယ်။ တစ်ခုကို အခြားခလုတ် ပေးပါ။");
    if (kind == QLatin1String("remapper"))
        return l10n.text("If dictation stops starting, check that app’s settings.",
                         "အသံဖြင့်စာရိုက်ခြင်း မစတော့ရင် အဲဒီ app ရဲ့ ဆက်တင်ကို စစ်ကြည့်ပါ။");
    if (kind == QLatin1String("globeKey"))
        return globeBody(l10n, detail);
    if (kind == QLatin1String("macDictation"))
        return l10n.text("If its shortcut is a double press of fn, double-tapping fn for hands-free starts it too.",
                         "သူ့ shortcut က fn ကို နှစ်ချက်နှိပ်တာ ဖြစ်ရင် လက်မလိုဘဲအတွက် fn ကို နှစ်ချက်နှိပ်တာက သူ့ကိုပါ စပါလိမ့်မယ်။");
    if (kind == QLatin1String("macShortcut"))
        return l10n.text("Your ", "သင့် ") + deviceWord(l10n)
            + l10n.text(" gets it first, so dictation doesn’t start. Change Corvella’s shortcut, or turn that one off in the keyboard shortcuts of Settings.",
                        " က အရင်ယူသွားလို့ အသံဖြင့်စာရိုက်ခြင်း မစပါဘူး။ Corvella ရဲ့ shortcut ကို ပြောင်းပါ၊ ဒါမှမဟုတ် ဆက်တင်ရဲ့ ကီးဘုတ် shortcut တွေထဲမှာ အဲဒါကို ပိတ်ပါ။");
    if (kind == QLatin1String("taken"))
        return l10n.text("So dictation can’t start on it. Change Corvella’s shortcut, or give that app another one.",
                         "ဒါကြောင့် အသံဖြင့်စာရိုက်ခြင်း အဲဒီမှာ မစနိုင်ပါဘူး။ Corvella ရဲ့ shortcut ကို ပြောင်းပါ၊ ဒါမှမဟုတ် အဲဒီ app ကို အခြား shortcut ပေးပါ။");
    // Also reached by the empty kind that fromMap gives a map without one; the row is still built,
    // just without wording.
    return QString();
}

QString dictationKeyName(const QString &key, const AppLocalizations &l10n)
{
    if (key == host_protocol::value::keyRightOption)
        return macLabels(l10n, false).text(QStringLiteral("dictKeyRightOption"));
    if (key == host_protocol::value::keyLeftOption)
        return macLabels(l10n, false).text(QStringLiteral("dictKeyLeftOption"));
    // A new key value needs its own branch above, or texts will call it fn.
    return QStringLiteral("fn");
}

// The order of the tests below is the order of the buttons. A finding of kind "app" that is a
// clash, names its app and is met in key mode gives "useKey", "openApp" and "keep".
QList<DictationClashButton> dictationClashButtons(const DictationClash &clash, bool copyOnly, const QString &dictationKey,
                                                  const AppLocalizations &l10n)
{
    QList<DictationClashButton> buttons;
    // Returning here means the tests below deal only with findings that are not kept, so "Undo"
    // and "Keep both" cannot appear together.
    if (clash.kept) {
        buttons << DictationClashButton{host_protocol::value::clashUndo, l10n.text("Undo", "ပြန်ယူမယ်"), QStringLiteral("text"), {}};
        return buttons;
    }
    const QString &kind = clash.kind;
    const bool named = clash.app.has_value() && !clash.app->isEmpty();
    // This needs copyOnly and the key switch below needs its opposite, so a row has at most one
    // prominent button.
    if (copyOnly && (kind == QLatin1String("macShortcut") || kind == QLatin1String("taken")))
        buttons << DictationClashButton{QStringLiteral("change"), l10n.text("Change", "ပြောင်းမယ်"), QStringLiteral("prominent"), {}};
    if (!copyOnly && (kind == QLatin1String("app") || kind == QLatin1String("globeKey"))) {
        // With fn in use the offer is right Option; with any other key, left Option included, it
        // is fn. The button carries the key value itself, while its label carries the shown name.
        const QString other = dictationKey == host_protocol::value::keyFn ? host_protocol::value::keyRightOption
                                                                           : host_protocol::value::keyFn;
        buttons << DictationClashButton{QStringLiteral("useKey"),
                                        l10n.text("Use %1", "%1 ကို သုံးမယ်").arg(dictationKeyName(other, l10n)),
                                        QStringLiteral("prominent"), other};
    }
    // The label contains the app's name, so an unnamed finding gets no such button. A "remapper"
    // gets none even when it is named.
    if (named && (kind == QLatin1String("app") || kind == QLatin1String("maybeApp") || kind == QLatin1String("taken")))
        buttons << DictationClashButton{host_protocol::value::clashOpenApp,
                                        l10n.text("Open %1", "%1 ကို ဖွင့်မယ်").arg(*clash.app),
                                        QStringLiteral("outlined"), {}};
    if (kind == QLatin1String("globeKey") || kind == QLatin1String("macDictation") || kind == QLatin1String("macShortcut"))
        buttons << DictationClashButton{host_protocol::value::clashOpenKeyboard,
                                        l10n.text("Open Keyboard settings", "ကီးဘုတ် ဆက်တင် ဖွင့်မယ်"), QStringLiteral("outlined"), {}};
    // A note has nothing to accept, and with "taken" dictation cannot start on the shortcut, so
    // keeping both is not offered. The kind is otherwise not checked: an unknown kind that is a
    // clash gets this button alone.
    if (clash.clash && kind != QLatin1String("taken"))
        buttons << DictationClashButton{host_protocol::value::clashKeep, l10n.text("Keep both", "နှစ်ခုလုံး ထားမယ်"),
                                        QStringLiteral("text"), {}};
    return buttons;
}

QVariantMap dictationClashRow(const DictationClash &clash, const QString &keyName, bool copyOnly, const QString &dictationKey,
                              const AppLocalizations &l10n)
{
    QVariantList buttons;
    for (const DictationClashButton &button : dictationClashButtons(clash, copyOnly, dictationKey, l10n)) {
        // The structs become plain maps of strings; "key" is empty except for "useKey".
        buttons << QVariantMap{{QStringLiteral("action"), button.action}, {QStringLiteral("label"), button.label},
                               {QStringLiteral("look"), button.look}, {QStringLiteral("key"), button.key}};
    }
    // A clash that is not kept gives "open" and a kept one "kept". A note gives "note" even when
    // its kept flag is set.
    const QString icon = clash.open() ? QStringLiteral("open") : (clash.clash ? QStringLiteral("kept") : QStringLiteral("note"));
    // A kept row drops its body but keeps its title. The kept text is sent with every row, so a
    // view has to look at "kept" to know whether it applies.
    return QVariantMap{{QStringLiteral("title"), clash.title(l10n, keyName)},
                       {QStringLiteral("body"), clash.kept ? QString() : clash.body(l10n, keyName)},
                       {QStringLiteral("icon"), icon},
                       {QStringLiteral("kept"), clash.kept},
                       {QStringLiteral("keptText"), l10n.text("Kept both", "နှစ်ခုလုံး ထားထားသည်")},
                       {QStringLiteral("buttons"), buttons}};
}

} // namespace corvella
