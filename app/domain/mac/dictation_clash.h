#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace corvella {

class AppLocalizations;

// One finding of the host's key-clash watch ("dictationClashes" of its settings): other software that listens
// to the dictation key or shortcut. The id is the host's own, only ever sent back.
struct DictationClash
{
    QString id;
    // "app", "maybeApp", "remapper", "globeKey", "macDictation", "macShortcut" or "taken".
    QString kind;
    // A clash ("weight" "clash") stands in dictation's way; anything else is a note.
    bool clash = false;
    bool kept = false;
    std::optional<QString> app;
    std::optional<QString> bundleId;
    // "globeKey": what the fn key does ("2" emoji picker, "3" the system's dictation, else the keyboard
    // language); "macShortcut": "input" for the shortcut that switches the keyboard language.
    std::optional<QString> detail;

    // The maps of the host's list, in its order; anything that is not a map is skipped.
    static QList<DictationClash> listFrom(const QVariant &value);
    static DictationClash fromMap(const QVariantMap &map);

    // What the card says of it, naming the dictation key or shortcut as keyName; empty for an unknown kind.
    QString title(const AppLocalizations &l10n, const QString &keyName) const;
    QString body(const AppLocalizations &l10n, const QString &keyName) const;
    // Open, not kept: the only kind that stands in dictation's way now.
    bool open() const { return clash && !kept; }
};

// One button of a clash row, in the order the row shows them.
struct DictationClashButton
{
    // "change", "useKey", "openApp", "openKeyboard", "keep" or "undo".
    QString action;
    QString label;
    // "prominent", "outlined" or "text".
    QString look;
    // "useKey": the key value to switch to.
    QString key;
};

// The buttons of a clash row: a kept finding offers only "Undo"; otherwise those that fit its kind, the
// dictation mode (copyOnly: started by a recorded shortcut) and the current key.
QList<DictationClashButton> dictationClashButtons(const DictationClash &clash, bool copyOnly,
                                                  const QString &dictationKey, const AppLocalizations &l10n);

// One clash card row as the dictation views show it (title, body, icon, kept, its text, buttons), naming the
// dictation key or shortcut by `keyName`.
QVariantMap dictationClashRow(const DictationClash &clash, const QString &keyName, bool copyOnly, const QString &dictationKey,
                              const AppLocalizations &l10n);

// The name of a key value in shown texts, as this desktop's keyboard reads it ("Right Alt" here, "Right Option"
// on a Mac); "fn" for fn and any value not known.
QString dictationKeyName(const QString &key, const AppLocalizations &l10n);

} // namespace corvella
