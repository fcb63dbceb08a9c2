/*
 * Works out which running programs and desktop shortcuts compete with dictation. The running
 * programs are first matched against a fixed table, and the rows found then go to one of two
 * checks, depending on whether takes start by shortcut or by held key. Remappers are added after
 * either check, since they count in both modes. The results point into the table, which therefore
 * has to outlive them and never move.
 */
#include "host/dictation/key_clash_check.h"

#include "host/platform/desktop_facts.h"

#include <algorithm>

namespace corvella {

namespace {

using Style = KeyClashCheck::Style;
constexpr quint32 kSpaceKeyCode = 49;

// The identifier is tried first, exactly and then by its beginning, but a miss there does not rule
// the row out: the name is still compared. A row without ids or prefixes can be found by its name
// alone.
bool rowMatches(const KeyClashCheck::KnownApp &row, const RunningProgram &program)
{
    if (program.id) {
        if (row.ids.contains(*program.id))
            return true;
        for (const QString &prefix : row.prefixes) {
            if (program.id->startsWith(prefix))
                return true;
        }
    }
    return program.name == row.name;
}

// The name comes from the table and the identifier from the running program, so found.row must not
// be null.
KeyClash clashOf(KeyClash::Kind kind, KeyClash::Weight weight, const KeyClashCheck::Found &found, const QString &key)
{
    return KeyClash{kind, weight, found.row->name, found.id, std::nullopt, key};
}

} // namespace

// Built on the first call and kept until the program ends, so pointers to its rows stay valid. The
// order counts: a program is given to the first row that matches it.
const QList<KeyClashCheck::KnownApp> &KeyClashCheck::known()
{
    static const QList<KnownApp> rows{
        {QStringLiteral("Wispr Flow"), {QStringLiteral("com.electron.wispr-flow")}, {}, Style::fnDictation, {}},
        {QStringLiteral("Kuu"), {}, {QStringLiteral("com.trykuu.mac"), QStringLiteral("com.getkuu.mac")}, Style::fnDictation, {}},
        {QStringLiteral("Superwhisper"), {QStringLiteral("com.superduper.superwhisper")}, {}, Style::otherDictation, {}},
        {QStringLiteral("MacWhisper"), {QStringLiteral("com.goodsnooze.MacWhisper")}, {}, Style::otherDictation, {}},
        {QStringLiteral("VoiceInk"), {QStringLiteral("com.prakashjoshipax.VoiceInk")}, {}, Style::otherDictation, {}},
        {QStringLiteral("Spokenly"), {}, {}, Style::otherDictation, {}},
        {QStringLiteral("Karabiner-Elements"),
         {QStringLiteral("org.pqrs.Karabiner-Menu"), QStringLiteral("org.pqrs.Karabiner-Elements.Settings")}, {},
         Style::remapper, {}},
        {QStringLiteral("BetterTouchTool"), {QStringLiteral("com.hegenberg.BetterTouchTool")}, {}, Style::remapper, {}},
        {QStringLiteral("Keyboard Maestro"), {QStringLiteral("com.stairways.keyboardmaestro.engine")}, {}, Style::remapper, {}},
        {QStringLiteral("Raycast"), {QStringLiteral("com.raycast.macos")}, {}, Style::launcher, {}},
        {QStringLiteral("Alfred"),
         {QStringLiteral("com.runningwithcrayons.Alfred"), QStringLiteral("com.runningwithcrayons.Alfred-3")}, {},
         Style::launcher, {}},
        {QStringLiteral("ChatGPT"), {QStringLiteral("com.openai.chat")}, {}, Style::launcher, {}},
        // This desktop's own, by the kernel's process name (cut at 15 characters, hence the beginnings).
        {QStringLiteral("KRunner"), {QStringLiteral("krunner")}, {}, Style::launcher, {QStringLiteral("org.kde.krunner.desktop")}},
        {QStringLiteral("Ulauncher"), {QStringLiteral("ulauncher")}, {}, Style::launcher, {QStringLiteral("ulauncher.desktop")}},
        {QStringLiteral("Albert"), {QStringLiteral("albert")}, {}, Style::launcher, {QStringLiteral("albert.desktop")}},
        {QStringLiteral("input-remapper"), {}, {QStringLiteral("input-remapper")}, Style::remapper,
         {QStringLiteral("input-remapper-gtk.desktop")}},
        {QStringLiteral("keyd"), {QStringLiteral("keyd")}, {QStringLiteral("keyd-")}, Style::remapper, {}},
        {QStringLiteral("kmonad"), {QStringLiteral("kmonad")}, {}, Style::remapper, {}},
        {QStringLiteral("xremap"), {QStringLiteral("xremap")}, {}, Style::remapper, {}},
        {QStringLiteral("AutoKey"), {}, {QStringLiteral("autokey-")}, Style::remapper,
         {QStringLiteral("autokey-gtk.desktop"), QStringLiteral("autokey-qt.desktop")}},
        {QStringLiteral("nerd-dictation"), {QStringLiteral("nerd-dictation")}, {}, Style::otherDictation, {}},
    };
    return rows;
}

// The comparison is exact and case-sensitive. The pointer returned belongs to the table and must
// not be deleted.
const KeyClashCheck::KnownApp *KeyClashCheck::knownApp(const QString &name)
{
    for (const KnownApp &row : known()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

QList<KeyClashCheck::Found> KeyClashCheck::runningKnownApps(const DesktopFacts &facts, const std::optional<QString> &ownId)
{
    QList<Found> found;
    for (const RunningProgram &program : facts.runningPrograms()) {
        if (program.id == ownId)
            continue;
        for (const KnownApp &row : known()) {
            if (!rowMatches(row, program))
                continue;
            // Rows are compared by address, which works because each exists once. A program
            // running as three processes is thus reported once, with the identifier of the first
            // one listed.
            const bool reported = std::any_of(found.cbegin(), found.cend(), [&row](const Found &f) { return f.row == &row; });
            if (!reported)
                found.append(Found{&row, program.id});
            // One program stands for one row at most, so the search ends here even when the row
            // was already reported.
            break;
        }
    }
    return found;
}

// A shortcut that has no keysym cannot be looked up, and so counts as not used by the desktop.
std::optional<QString> KeyClashCheck::systemShortcut(const DictationShortcut &shortcut, const DesktopFacts &facts)
{
    const std::optional<quint32> keysym = shortcut.keysym();
    if (!keysym)
        return std::nullopt;
    return facts.systemShortcut(*keysym, shortcut.desktopModifiers());
}

QList<KeyClash> KeyClashCheck::run(const Situation &situation, const DesktopFacts &facts)
{
    const QList<Found> running = runningKnownApps(facts, situation.ownId);
    QList<KeyClash> clashes = situation.copies ? shortcutClashes(situation, facts, running) : keyClashes(situation, running);
    // A remapper's clash names whatever starts a take in the current mode, so switching mode or
    // key also gives it a new id.
    const QString remapKey = situation.copies ? situation.shortcut.stored() : situation.key;
    for (const Found &found : running) {
        if (found.row->style == Style::remapper)
            clashes.append(clashOf(KeyClash::Kind::remapper, KeyClash::Weight::note, found, remapKey));
    }
    return clashes;
}

QList<KeyClash> KeyClashCheck::shortcutClashes(const Situation &situation, const DesktopFacts &facts,
                                               const QList<Found> &running)
{
    QList<KeyClash> clashes;
    const QString key = situation.shortcut.stored();
    // The test is on the optional, not on the text: an empty detail still means that the desktop
    // uses the shortcut.
    if (const std::optional<QString> detail = systemShortcut(situation.shortcut, facts))
        clashes.append(KeyClash{KeyClash::Kind::macShortcut, KeyClash::Weight::clash, std::nullopt, std::nullopt, *detail, key});
    // Launchers sit on Alt+Space.
    std::optional<Found> launcher;
    // The modifiers must equal Alt exactly; Space with Alt and a further modifier does not bring
    // the launchers in.
    if (situation.shortcut.keyCode == kSpaceKeyCode && situation.shortcut.modifiers == DictationShortcut::option) {
        const auto first = std::find_if(running.cbegin(), running.cend(), [](const Found &f) { return f.row->style == Style::launcher; });
        if (first != running.cend())
            launcher = *first;
    }
    // At most one taken clash is given. A running launcher is named even when situation.taken is
    // false, and when both hold, the named one replaces the anonymous one.
    if (launcher)
        clashes.append(clashOf(KeyClash::Kind::taken, KeyClash::Weight::clash, *launcher, key));
    else if (situation.taken)
        clashes.append(KeyClash{KeyClash::Kind::taken, KeyClash::Weight::clash, std::nullopt, std::nullopt, std::nullopt, key});
    return clashes;
}

QList<KeyClash> KeyClashCheck::keyClashes(const Situation &situation, const QList<Found> &running)
{
    // This desktop has no setting of its own for the fn key or for a dictation of its own, so neither clashes.
    QList<KeyClash> clashes;
    const bool fn = situation.key == QLatin1String("fn");
    // Left Alt is named like Right Alt here, so that the ids of these two kinds stay as they were.
    const QString key = fn ? QStringLiteral("fn") : QStringLiteral("rightOption");
    // With "fn", one otherDictation and one fnDictation program give a maybeApp note and an app
    // clash. With "rightOption" the second gives nothing. Launchers are passed over here, as they
    // matter to the shortcut alone.
    for (const Found &found : running) {
        if (found.row->style == Style::otherDictation)
            clashes.append(clashOf(KeyClash::Kind::maybeApp, KeyClash::Weight::note, found, key));
        else if (found.row->style == Style::fnDictation && fn)
            clashes.append(clashOf(KeyClash::Kind::app, KeyClash::Weight::clash, found, QStringLiteral("fn")));
    }
    return clashes;
}

} // namespace corvella
