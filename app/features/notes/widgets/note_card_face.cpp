/*
 * Fills a NoteCardFace from the note, its flags and what the caller knows about folder and sync
 * state. The flags are worked out once and shared by the time line, both pills and the preview, so
 * these parts agree with each other. Optional parts are written only when they apply and otherwise
 * keep the struct's defaults.
 */
#include "features/notes/widgets/note_card_face.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/script_helpers.h"
#include "core/utils/folder_options.h"
#include "domain/notes/presentation/folder_glyph.h"
#include "domain/notes/presentation/note_source.h"
#include "domain/notes/presentation/note_time_phrases.h"

namespace corvella {

NoteCardFace noteCardFace(const AppLocalizations &l10n, const NoteCardFaceInputs &inputs)
{
    const Note &note = inputs.card.note;
    const NoteCardFlags flags = noteCardFlags(inputs.card);
    NoteCardFace face;

    face.title = note.title().isEmpty() ? l10n.text(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့")) : note.title();
    // Tested on the title as shown, so the placeholder of an untitled note is covered too.
    face.titleMyanmar = hasMyanmar(face.title);
    const QString timeOfDay = formatNoteTimeOfDay(l10n, note.createdAt().toDateTime());
    face.showMicrophone = flags.hasAudio;
    // The duration goes in front only when there is audio; other notes show the time of day alone.
    face.timeLine = flags.hasAudio ? fmtDuration(flags.duration) + QStringLiteral(" · ") + timeOfDay : timeOfDay;

    const NotePill status = noteStatusPill(l10n, inputs.card, flags);
    face.statusText = status.text;
    face.statusTone = static_cast<int>(status.tone);
    face.statusIcon = status.icon;
    face.statusPulsing = status.pulsing;
    if (const auto second = noteSecondPill(l10n, inputs.card, flags)) {
        face.hasSecondPill = true;
        face.secondText = second->text;
        face.secondTone = static_cast<int>(second->tone);
        face.secondIcon = second->icon;
    }

    // A folder the caller does not know and one it asks to hide end the same way, with showFolder
    // false.
    if (inputs.folder && !inputs.hideFolder) {
        face.showFolder = true;
        face.folderName = inputs.folder->name;
        face.folderIcon = folderGlyphAddress(inputs.folder->iconKey);
        face.folderColor = QColor::fromRgba(folderColor(inputs.folder->colorKey));
    }
    if (noteSourceLabelApplies(note)) {
        // showSource is set only together with a label, so the view never gets a source mark
        // without its text.
        if (const auto label = noteSourceLabelFor(l10n, note)) {
            face.showSource = true;
            face.sourceText = *label;
            face.sourceIcon = noteSourceIcon(note);
        }
    }
    face.unsynced = inputs.unsynced;
    // These texts are filled whether or not they apply; unsynced and localOnly decide if they are
    // drawn.
    face.unsyncedText = l10n.text(QStringLiteral("Not synced"), QStringLiteral("Sync မလုပ်ရသေး"));
    face.unsyncedTip = l10n.text(QStringLiteral("Waiting to sync"), QStringLiteral("Sync လုပ်ဖို့ စောင့်နေပါတယ်"));
    face.localOnly = flags.localOnly;
    const QString device = deviceWord(l10n);
    // A device word of "phone" would give "On this phone only".
    face.localOnlyText = l10n.text(QStringLiteral("On this ") + device + QStringLiteral(" only"), QStringLiteral("ဒီ") + device + QStringLiteral("ထဲမှာပဲ"));
    face.localOnlyTip = l10n.text(QStringLiteral("Audio is on this device only"), QStringLiteral("အသံဖိုင်က ဒီစက်ထဲမှာပဲ ရှိပါသေးတယ်"));
    if (!flags.busy)
        face.preview = notePreviewText(note);
    return face;
}

} // namespace corvella
