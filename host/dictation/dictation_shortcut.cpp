/*
 * Translates a shortcut between its stored numbers, the desktop's keysyms and modifier masks, and
 * the text shown to the user. Both directions go through kNamedKeys: a pressed keysym is looked up
 * to get the code that is stored, and a stored code to get the keysym and name. Values read from
 * storage are not checked against the table, so a shortcut can hold a code without a row, and
 * symbol and keysym each have an answer for that.
 */
#include "host/dictation/dictation_shortcut.h"

#include "host/platform/global_hot_keys.h"

#include <QStringList>

#include <array>

namespace corvella {

namespace {

// One row ties together the forms of a key. Codes and keysyms must each stay unique in the table,
// because both searches return the first match.
struct NamedKey
{
    quint32 code;
    quint32 keysym;
    const char *name;
};

// The stored key codes with this desktop's keysym and the name the shortcut shows.
constexpr std::array kNamedKeys{
    NamedKey{49, 0x0020, "Space"},     NamedKey{36, 0xff0d, "Enter"},     NamedKey{48, 0xff09, "Tab"},
    NamedKey{51, 0xff08, "Backspace"}, NamedKey{117, 0xffff, "Delete"},   NamedKey{53, 0xff1b, "Esc"},
    NamedKey{123, 0xff51, "Left"},     NamedKey{124, 0xff53, "Right"},    NamedKey{126, 0xff52, "Up"},
    NamedKey{125, 0xff54, "Down"},     NamedKey{115, 0xff50, "Home"},     NamedKey{119, 0xff57, "End"},
    NamedKey{116, 0xff55, "Page Up"},  NamedKey{121, 0xff56, "Page Down"}, NamedKey{27, 0x002d, "-"},
    NamedKey{24, 0x003d, "="},         NamedKey{33, 0x005b, "["},         NamedKey{30, 0x005d, "]"},
    NamedKey{42, 0x005c, "\\"},        NamedKey{41, 0x003b, ";"},         NamedKey{39, 0x0027, "'"},
    NamedKey{43, 0x002c, ","},         NamedKey{47, 0x002e, "."},         NamedKey{44, 0x002f, "/"},
    NamedKey{50, 0x0060, "`"},
    // Letters (their keysyms are the lower-case ones), by their place on a US keyboard.
    NamedKey{0, 0x61, "A"},  NamedKey{11, 0x62, "B"}, NamedKey{8, 0x63, "C"},  NamedKey{2, 0x64, "D"},
    NamedKey{14, 0x65, "E"}, NamedKey{3, 0x66, "F"},  NamedKey{5, 0x67, "G"},  NamedKey{4, 0x68, "H"},
    NamedKey{34, 0x69, "I"}, NamedKey{38, 0x6a, "J"}, NamedKey{40, 0x6b, "K"}, NamedKey{37, 0x6c, "L"},
    NamedKey{46, 0x6d, "M"}, NamedKey{45, 0x6e, "N"}, NamedKey{31, 0x6f, "O"}, NamedKey{35, 0x70, "P"},
    NamedKey{12, 0x71, "Q"}, NamedKey{15, 0x72, "R"}, NamedKey{1, 0x73, "S"},  NamedKey{17, 0x74, "T"},
    NamedKey{32, 0x75, "U"}, NamedKey{9, 0x76, "V"},  NamedKey{13, 0x77, "W"}, NamedKey{7, 0x78, "X"},
    NamedKey{16, 0x79, "Y"}, NamedKey{6, 0x7a, "Z"},
    NamedKey{29, 0x30, "0"}, NamedKey{18, 0x31, "1"}, NamedKey{19, 0x32, "2"}, NamedKey{20, 0x33, "3"},
    NamedKey{21, 0x34, "4"}, NamedKey{23, 0x35, "5"}, NamedKey{22, 0x36, "6"}, NamedKey{26, 0x37, "7"},
    NamedKey{28, 0x38, "8"}, NamedKey{25, 0x39, "9"},
    NamedKey{122, 0xffbe, "F1"}, NamedKey{120, 0xffbf, "F2"}, NamedKey{99, 0xffc0, "F3"},  NamedKey{118, 0xffc1, "F4"},
    NamedKey{96, 0xffc2, "F5"},  NamedKey{97, 0xffc3, "F6"},  NamedKey{98, 0xffc4, "F7"},  NamedKey{100, 0xffc5, "F8"},
    NamedKey{101, 0xffc6, "F9"}, NamedKey{109, 0xffc7, "F10"}, NamedKey{103, 0xffc8, "F11"}, NamedKey{111, 0xffc9, "F12"},
};

const NamedKey *namedByCode(quint32 code)
{
    for (const NamedKey &key : kNamedKeys) {
        if (key.code == code)
            return &key;
    }
    return nullptr;
}

} // namespace

std::optional<DictationShortcut> DictationShortcut::fromStored(const QString &stored)
{
    // Two named values are understood besides the numeric form. stored() writes numbers only, so
    // "controlOptionD" comes back from it as "2:6144".
    if (stored == QLatin1String("controlOptionSpace"))
        return DictationShortcut{49, control | option};
    if (stored == QLatin1String("controlOptionD"))
        return DictationShortcut{2, control | option};
    QList<quint32> numbers;
    // Empty and non-numeric parts are passed over, and exactly two numbers must remain: "49" alone
    // gives nothing. In "49:6144" the mask is 0x1800, which is control (0x1000) plus option
    // (0x800).
    for (const QString &part : stored.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint32 number = part.toUInt(&ok);
        if (ok)
            numbers.append(number);
    }
    if (numbers.size() != 2)
        return std::nullopt;
    return DictationShortcut{numbers[0], numbers[1]};
}

std::optional<DictationShortcut> DictationShortcut::fromKeys(quint32 keysym, bool withControl, bool alt, bool withShift,
                                                             bool super)
{
    const std::optional<quint32> code = keyCodeForKeysym(keysym);
    // This tests whether a code was found, not its value: code 0 is the A key and is valid.
    if (!code || (!withControl && !alt))
        return std::nullopt;
    // At least one of Control and Alt is held here, so without Control it must be Alt.
    // Ctrl+Shift+D gives code 2 and 0x1000 + 0x200 = 0x1200, stored as "2:4608".
    quint32 mask = withControl ? (alt ? control | option : control) : option;
    mask |= withShift ? shift : 0;
    mask |= super ? command : 0;
    return DictationShortcut{*code, mask};
}

std::optional<quint32> DictationShortcut::keyCodeForKeysym(quint32 keysym)
{
    // Upper-case letters are the same keys.
    const quint32 plain = keysym >= 0x41 && keysym <= 0x5a ? keysym + 0x20 : keysym;
    for (const NamedKey &key : kNamedKeys) {
        if (key.keysym == plain)
            return key.code;
    }
    return std::nullopt;
}

QString DictationShortcut::stored() const
{
    return QStringLiteral("%1:%2").arg(keyCode).arg(modifiers);
}

QString DictationShortcut::symbol() const
{
    // The modifiers are named in this fixed order, whatever order the keys were pressed in:
    // "2:4608" reads "Ctrl+Shift+D". A code without a row, such as 10, ends in "#10".
    QStringList parts;
    if (modifiers & control)
        parts.append(QStringLiteral("Ctrl"));
    if (modifiers & option)
        parts.append(QStringLiteral("Alt"));
    if (modifiers & shift)
        parts.append(QStringLiteral("Shift"));
    if (modifiers & command)
        parts.append(QStringLiteral("Super"));
    const NamedKey *named = namedByCode(keyCode);
    parts.append(named ? QString::fromUtf8(named->name) : QStringLiteral("#") + QString::number(keyCode));
    return parts.join(QLatin1Char('+'));
}

std::optional<quint32> DictationShortcut::keysym() const
{
    const NamedKey *named = namedByCode(keyCode);
    if (!named)
        return std::nullopt;
    return named->keysym;
}

quint32 DictationShortcut::desktopModifiers() const
{
    // The stored bits are mapped one by one to the hot keys' own masks. Any bit besides the four
    // known ones is dropped.
    quint32 mask = 0;
    mask |= modifiers & control ? GlobalHotKeys::controlMask : 0;
    mask |= modifiers & option ? GlobalHotKeys::altMask : 0;
    mask |= modifiers & shift ? GlobalHotKeys::shiftMask : 0;
    mask |= modifiers & command ? GlobalHotKeys::superMask : 0;
    return mask;
}

} // namespace corvella
