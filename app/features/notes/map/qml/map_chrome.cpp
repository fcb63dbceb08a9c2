/*
 * Words the gestures and keys of the map as label and keys rows, grouped for the controls sheet by
 * mouse, touch and keyboard. controlGroups fills in the caller's texts for opening an item, builds
 * the first two groups itself and leaves the third to keyboardRows. Nothing is cached, so the
 * texts are looked up anew on each call.
 */
#include "features/notes/map/qml/map_chrome.h"

#include "core/l10n/app_localizations.h"

#include <QVariantMap>

namespace corvella {

namespace {

// The rows built here all pass through this function, which keeps their two field names the same;
// rows handed in by a caller must use these names too.
QVariantMap controlRow(const QString &label, const QString &keys)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("keys"), keys}};
}

// A list that is too short and an empty entry count alike: from {"", "Press"}, index 1 gives
// "Press", while 0 and 2 give the fallback. The index must not be negative.
QString orDefault(const QStringList &values, int index, const QString &fallback)
{
    return index < values.size() && !values.at(index).isEmpty() ? values.at(index) : fallback;
}

// Used by all three groups, as zoomText is, so that one action reads the same whichever way it is
// done.
QString moveText()
{
    return l10nText(QStringLiteral("Move the map"), QStringLiteral("မြေပုံကို ရွှေ့ရန်"));
}

QString zoomText()
{
    return l10nText(QStringLiteral("Zoom"), QStringLiteral("ချဲ့ချုံ့ရန်"));
}

QString zoomHereText()
{
    return l10nText(QStringLiteral("Zoom in here"), QStringLiteral("ဒီနေရာကို ချဲ့ရန်"));
}

// The order of the appends is the order on the sheet. The fold row follows the find row, and the
// step back row has to be added after the caller's rows to stay last.
QVariantList keyboardRows(bool fold, const QVariantList &extraRows)
{
    QVariantList rows{
        controlRow(moveText(), QStringLiteral("← ↑ → ↓   ⇧")),
        controlRow(zoomText(), QStringLiteral("+  −   Ctrl+  Ctrl−")),
        controlRow(l10nText(QStringLiteral("Fit all · 100%"), QStringLiteral("အားလုံး အံကိုက် · 100%")),
                   QStringLiteral("0  ·  ⇧0")),
        controlRow(l10nText(QStringLiteral("Find on the map"), QStringLiteral("မြေပုံပေါ်မှာ ရှာမယ်")),
                   QStringLiteral("/  ·  Ctrl+F")),
    };
    if (fold)
        rows << controlRow(l10nText(QStringLiteral("Open · fold every topic"),
                                    QStringLiteral("ခေါင်းစဉ်အားလုံး ဖွင့်ရန် · ခေါက်ရန်")),
                           QStringLiteral("E"));
    rows << controlRow(l10nText(QStringLiteral("Full screen"), QStringLiteral("မျက်နှာပြင်အပြည့်")), QStringLiteral("F"));
    rows << controlRow(l10nText(QStringLiteral("Overview on · off"), QStringLiteral("ခြုံငုံပုံ ဖွင့် · ပိတ်")),
                       QStringLiteral("M"));
    // Adds the caller's rows one by one rather than as a nested list, and unchecked, so each must
    // already be a map with label and keys.
    rows += extraRows;
    rows << controlRow(l10nText(QStringLiteral("Step back · close"), QStringLiteral("နောက်ဆုတ်ရန် · ပိတ်ရန်")),
                       QStringLiteral("Esc ") + l10nText(QStringLiteral("then"), QStringLiteral("ပြီးရင်"))
                           + QStringLiteral(" Esc"));
    return rows;
}

} // namespace

QString MapChrome::tooltip(const QString &label, const QStringList &keys)
{
    // Returning here keeps the separating spaces off a label that has no keys.
    if (keys.isEmpty())
        return label;
    return label + QStringLiteral("   ") + keys.join(QStringLiteral("  "));
}

QVariantList MapChrome::controlGroups(const QStringList &openRow, bool fold, const QVariantList &extraRows)
{
    // The label is shared by the mouse and touch groups, while each has its own gesture. An empty
    // openRow is fine and gives all three default texts.
    const QString openLabel = orDefault(openRow, 0, l10nText(QStringLiteral("Open a card"), QStringLiteral("ကတ်ကို ဖွင့်ရန်")));
    const QString mouse = orDefault(openRow, 1, l10nText(QStringLiteral("Click"), QStringLiteral("နှိပ်ပါ"), "map controls"));
    const QString touch = orDefault(openRow, 2, l10nText(QStringLiteral("Tap"), QStringLiteral("တို့ပါ"), "map controls"));
    const QVariantList mouseRows{
        controlRow(moveText(), l10nText(QStringLiteral("Drag empty space · Space + drag"),
                                        QStringLiteral("လွတ်နေတဲ့နေရာကို ဆွဲပါ · Space + ဆွဲပါ"))),
        controlRow(zoomText(), QStringLiteral("Scroll wheel · Ctrl + scroll")),
        controlRow(zoomHereText(), l10nText(QStringLiteral("Double-click"), QStringLiteral("နှစ်ချက်နှိပ်ပါ"))),
        controlRow(openLabel, mouse),
        controlRow(l10nText(QStringLiteral("Jump anywhere"), QStringLiteral("ဘယ်နေရာမဆို ခုန်သွားရန်")),
                   l10nText(QStringLiteral("Click or drag the overview"), QStringLiteral("ခြုံငုံပုံကို နှိပ်ပါ သို့မဟုတ် ဆွဲပါ"))),
    };
    const QVariantList touchRows{
        controlRow(moveText(), l10nText(QStringLiteral("Two-finger swipe"), QStringLiteral("လက်နှစ်ချောင်းနဲ့ ပွတ်ဆွဲပါ"))),
        controlRow(zoomText(), l10nText(QStringLiteral("Pinch"), QStringLiteral("လက်ချောင်းနဲ့ ဆွဲချုံ့ပါ"))),
        controlRow(zoomHereText(), l10nText(QStringLiteral("Double-tap"), QStringLiteral("နှစ်ချက်တို့ပါ"))),
        controlRow(openLabel, touch),
    };
    // The groups appear in this order. The keyboard group is the only one that fold and extraRows
    // change.
    return {
        QVariantMap{{QStringLiteral("title"), l10nText(QStringLiteral("Mouse"), QStringLiteral("မောက်စ်"))},
                    {QStringLiteral("rows"), mouseRows}},
        QVariantMap{{QStringLiteral("title"), l10nText(QStringLiteral("Trackpad · touch"), QStringLiteral("ထရက်ပက် · ထိတွေ့မှု"))},
                    {QStringLiteral("rows"), touchRows}},
        QVariantMap{{QStringLiteral("title"), l10nText(QStringLiteral("Keyboard"), QStringLiteral("ကီးဘုတ်"))},
                    {QStringLiteral("rows"), keyboardRows(fold, extraRows)}},
    };
}

// The name is a fixed word that does not change with the language, while the label does. A choice
// therefore has to be passed on and compared by its name, never by its label.
QVariantList MapChrome::wheelChoices()
{
    return {
        QVariantMap{{QStringLiteral("name"), QStringLiteral("auto")},
                    {QStringLiteral("label"), l10nText(QStringLiteral("Automatic"), QStringLiteral("အလိုအလျောက်"))}},
        QVariantMap{{QStringLiteral("name"), QStringLiteral("zoom")},
                    {QStringLiteral("label"), l10nText(QStringLiteral("Always zoom"), QStringLiteral("အမြဲ ချဲ့ချုံ့မယ်"))}},
        QVariantMap{{QStringLiteral("name"), QStringLiteral("pan")},
                    {QStringLiteral("label"), l10nText(QStringLiteral("Always move"), QStringLiteral("အမြဲ ရွှေ့မယ်"))}},
    };
}

} // namespace corvella
