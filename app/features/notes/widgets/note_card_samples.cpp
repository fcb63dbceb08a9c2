/*
 * Fills by hand the inputs that NoteCardModel gathers from providers, then passes them to the same
 * noteCardFace(). The small helpers decide what a missing or unknown map entry means, mostly an
 * empty optional or the idle step. No state is kept between calls, and texts follow the language
 * argument rather than the current locale.
 */
#include "features/notes/widgets/note_card_samples.h"

#include "core/l10n/app_localizations.h"
#include "logging/log.h"

#include <QJsonObject>

namespace corvella {

namespace {

Note noteFrom(const QVariantMap &row)
{
    try {
        return Note::fromJson(QJsonObject::fromVariantMap(row));
    } catch (const std::exception &error) {
        // The failure is logged and a default note returned, so the caller still gets a card to
        // draw.
        logLine(QStringLiteral("notes"), QStringLiteral("sample note unreadable: ") + QString::fromUtf8(error.what()));
        return Note();
    }
}

// Matches exact lower-case names. Any other text, including the empty one from a missing key,
// means idle.
VoiceMemoTranscribeStep transcribeStepFrom(const QString &name)
{
    if (name == QLatin1String("preparing"))
        return VoiceMemoTranscribeStep::preparing;
    if (name == QLatin1String("transcribing"))
        return VoiceMemoTranscribeStep::transcribing;
    if (name == QLatin1String("refining"))
        return VoiceMemoTranscribeStep::refining;
    if (name == QLatin1String("error"))
        return VoiceMemoTranscribeStep::error;
    return VoiceMemoTranscribeStep::idle;
}

// Keeps "not given" apart from zero: a map without the key gives no value, one holding 0.4 gives
// 0.4, and text that is not a number gives 0.
std::optional<double> numberAt(const QVariantMap &map, const QString &key)
{
    if (!map.contains(key))
        return std::nullopt;
    return map.value(key).toDouble();
}

// A key that is present with empty text gives an empty string, not an absent one.
std::optional<QString> textAt(const QVariantMap &map, const QString &key)
{
    if (!map.contains(key))
        return std::nullopt;
    return map.value(key).toString();
}

} // namespace

QVariant NoteCardSamples::note(const QVariantMap &row)
{
    return QVariant::fromValue(noteFrom(row));
}

NoteCardFace NoteCardSamples::face(const QVariantMap &row, const QVariantMap &live, const QString &language)
{
    NoteCardFaceInputs inputs;
    inputs.card.note = noteFrom(row);
    // Without one of the two known steps the save state keeps its default, so a saveProgress given
    // alone has no effect.
    const QString saveStep = live.value(QStringLiteral("saveStep")).toString();
    if (saveStep == QLatin1String("cleaning") || saveStep == QLatin1String("uploading"))
        inputs.card.save = NoteCardSaveState{saveStep == QLatin1String("cleaning") ? NoteCardSaveStep::cleaning : NoteCardSaveStep::uploading,
                                              numberAt(live, QStringLiteral("saveProgress"))};
    inputs.card.transcribe = {transcribeStepFrom(live.value(QStringLiteral("transcribeStep")).toString()),
                              numberAt(live, QStringLiteral("prepareProgress"))};
    // localStatus decides whether there is a recording: a localDuration alone is ignored, and a
    // status without a duration gives 0 seconds.
    if (live.contains(QStringLiteral("localStatus")))
        inputs.card.localEntry = NoteLocalAudio{live.value(QStringLiteral("localDuration")).toDouble(),
                                                live.value(QStringLiteral("localStatus")).toString()};
    inputs.card.todo = {live.value(QStringLiteral("todoDone")).toInt(), live.value(QStringLiteral("todoTotal")).toInt()};
    inputs.unsynced = live.value(QStringLiteral("unsynced")).toBool();
    // The name decides here in the same way; an icon or colour without it makes no folder.
    if (live.contains(QStringLiteral("folderName")))
        inputs.folder = NoteCardFolder{live.value(QStringLiteral("folderName")).toString(), textAt(live, QStringLiteral("folderIcon")),
                                       textAt(live, QStringLiteral("folderColor"))};
    inputs.hideFolder = live.value(QStringLiteral("hideFolder")).toBool();
    return noteCardFace(lookupAppLocalizations(language), inputs);
}

} // namespace corvella
