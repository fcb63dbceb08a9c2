/*
 * Describes a note card's content as a value QML can read, along with the inputs it is made from.
 * A caller fills NoteCardFaceInputs, and noteCardFace returns a finished NoteCardFace. The face
 * has no change signals, so a changed note is shown by replacing the whole value, and the equality
 * operator tells whether the new one differs.
 */
#pragma once

// Everything a note card draws, as values: the card's view lays them out and decides nothing itself.

#include "domain/notes/presentation/note_card_state.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// The folder mark's parts, when the note's folder is known.
struct NoteCardFolder
{
    QString name;
    // Either key may be missing; both go to the glyph and colour lookups as they are.
    std::optional<QString> iconKey;
    std::optional<QString> colorKey;
};

// hasSecondPill, showFolder and showSource each guard the fields after them, which keep their
// defaults while the flag is false. A new field needs a member and, for QML to see it, a
// Q_PROPERTY line.
struct NoteCardFace
{
    // The macro leaves the access at private, so the fields need the public label below.
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool titleMyanmar MEMBER titleMyanmar CONSTANT)
    Q_PROPERTY(QString timeLine MEMBER timeLine CONSTANT)
    Q_PROPERTY(bool showMicrophone MEMBER showMicrophone CONSTANT)
    Q_PROPERTY(QString statusText MEMBER statusText CONSTANT)
    Q_PROPERTY(int statusTone MEMBER statusTone CONSTANT)
    Q_PROPERTY(QString statusIcon MEMBER statusIcon CONSTANT)
    Q_PROPERTY(bool statusPulsing MEMBER statusPulsing CONSTANT)
    Q_PROPERTY(bool hasSecondPill MEMBER hasSecondPill CONSTANT)
    Q_PROPERTY(QString secondText MEMBER secondText CONSTANT)
    Q_PROPERTY(int secondTone MEMBER secondTone CONSTANT)
    Q_PROPERTY(QString secondIcon MEMBER secondIcon CONSTANT)
    Q_PROPERTY(bool showFolder MEMBER showFolder CONSTANT)
    Q_PROPERTY(QString folderName MEMBER folderName CONSTANT)
    Q_PROPERTY(QString folderIcon MEMBER folderIcon CONSTANT)
    Q_PROPERTY(QColor folderColor MEMBER folderColor CONSTANT)
    Q_PROPERTY(bool showSource MEMBER showSource CONSTANT)
    Q_PROPERTY(QString sourceText MEMBER sourceText CONSTANT)
    Q_PROPERTY(QString sourceIcon MEMBER sourceIcon CONSTANT)
    Q_PROPERTY(bool unsynced MEMBER unsynced CONSTANT)
    Q_PROPERTY(QString unsyncedText MEMBER unsyncedText CONSTANT)
    Q_PROPERTY(QString unsyncedTip MEMBER unsyncedTip CONSTANT)
    Q_PROPERTY(bool localOnly MEMBER localOnly CONSTANT)
    Q_PROPERTY(QString localOnlyText MEMBER localOnlyText CONSTANT)
    Q_PROPERTY(QString localOnlyTip MEMBER localOnlyTip CONSTANT)
    Q_PROPERTY(QString preview MEMBER preview CONSTANT)

public:
    QString title;
    bool titleMyanmar = false;
    QString timeLine;
    bool showMicrophone = false;
    QString statusText;
    int statusTone = 0; // NotePillTone
    QString statusIcon;
    bool statusPulsing = false;
    bool hasSecondPill = false;
    QString secondText;
    // 0 does not mean that there is no second pill; hasSecondPill tells that.
    int secondTone = 0;
    QString secondIcon;
    bool showFolder = false;
    QString folderName;
    QString folderIcon; // a glyph address
    // An invalid colour until a folder is shown.
    QColor folderColor;
    bool showSource = false;
    QString sourceText;
    QString sourceIcon;
    bool unsynced = false;
    QString unsyncedText;
    QString unsyncedTip;
    bool localOnly = false;
    QString localOnlyText;
    QString localOnlyTip;
    QString preview; // empty while the note is busy

    // Compares all the fields, and takes in new ones without a change here.
    bool operator==(const NoteCardFace &other) const = default;
};

struct NoteCardFaceInputs
{
    NoteCardInputs card;
    bool unsynced = false;
    std::optional<NoteCardFolder> folder = {};
    // Wins over folder: a known folder stays off the card while this is true.
    bool hideFolder = false;
};

// The texts are fixed in the language of l10n, so a language change needs a new face.
NoteCardFace noteCardFace(const AppLocalizations &l10n, const NoteCardFaceInputs &inputs);

} // namespace corvella

// Has to stand outside the namespace, with the full type name.
Q_DECLARE_METATYPE(corvella::NoteCardFace)
