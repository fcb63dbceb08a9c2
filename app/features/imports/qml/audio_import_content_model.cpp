/*
 * Turns the import state kept by the base class into the sheet's texts and notes, and hands the
 * user's actions to the notifier. The getters compute from m_state on each read and cache nothing,
 * so changed() is what makes the view read them again. An action returns nothing to the view: its
 * outcome arrives as a new state through the base's refresh(). Without a notifier the actions do
 * nothing and the state is a default one.
 */
#include "features/imports/qml/audio_import_content_model.h"

#include "core/app_listeners/upload_services.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "providers/provider_scope.h"

#include <cmath>

namespace corvella {

using namespace import_intake;

AudioImportContentModel::AudioImportContentModel(QObject *parent)
    : AudioImportWatch(parent)
{
    // The texts depend on the language as well as the state, so a language switch has to announce
    // changed() too. The state itself is not taken again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &AudioImportContentModel::changed);
}

AudioImportContentModel::~AudioImportContentModel() = default;

AudioImportContentModel::Block AudioImportContentModel::block() const
{
    // Asked before hasFile(), so a running extraction keeps its own block whatever file details
    // the state already carries.
    if (m_state.step == AudioImportStep::extracting)
        return Extracting;
    return m_state.hasFile() ? ChosenFile : Picker;
}

bool AudioImportContentModel::videoEnabled() const
{
    return m_notifier && m_notifier->videoImportEnabled();
}

QString AudioImportContentModel::pickerTitle() const
{
    // An open picker comes first: its text is the same with video import on or off.
    if (m_state.step == AudioImportStep::picking)
        return l10nText(QStringLiteral("Opening the file…"), QStringLiteral("ဖိုင်ကို ဖွင့်နေပါတယ်…"));
    if (videoEnabled())
        return l10nText(QStringLiteral("Choose an audio or video file"),
                        QStringLiteral("အသံဖိုင် ဒါမှမဟုတ် ဗီဒီယိုဖိုင် ရွေးပါ"));
    return l10nText(QStringLiteral("Tap to select an audio file"), QStringLiteral("အသံဖိုင် ရွေးဖို့ နှိပ်ပါ"));
}

QString AudioImportContentModel::pickerFormats() const
{
    if (videoEnabled())
        return l10nText(QStringLiteral("MP3, M4A, WAV, AAC, FLAC, MP4, MOV and more"),
                        QStringLiteral("MP3, M4A, WAV, AAC, FLAC, MP4, MOV စသဖြင့်"));
    return l10nText(QStringLiteral("MP3, M4A, WAV, AAC, FLAC & more"), QStringLiteral("MP3, M4A, WAV, AAC, FLAC စသဖြင့်"));
}

QString AudioImportContentModel::fileSubtitle() const
{
    // sourceBytes marks audio taken from a video. All three values are needed here because each is
    // dereferenced below; with one missing, the general form further down shows what is known.
    if (m_state.sourceBytes && m_state.fileSizeBytes && m_state.durationSeconds) {
        return l10nText(QStringLiteral("Audio only"), QStringLiteral("အသံသီးသန့်")) + QStringLiteral(" · ")
            + megabytesText(*m_state.fileSizeBytes) + QStringLiteral(" MB · ") + lengthText(*m_state.durationSeconds);
    }
    QStringList parts;
    if (m_state.fileSizeBytes)
        parts << sizeText(*m_state.fileSizeBytes);
    // The length replaces the checking text as soon as it is known. With no size, no length and no
    // validation under way, the list stays empty and so does the subtitle.
    if (m_state.durationSeconds)
        parts << lengthText(*m_state.durationSeconds);
    else if (validating())
        parts << checkingDurationText();
    return parts.join(QStringLiteral(" — "));
}

QString AudioImportContentModel::shrinkNote() const
{
    // Both values must be present before they are dereferenced below. A file of exactly 10 MiB
    // still qualifies.
    if (!m_notifier || !m_state.fileSizeBytes || *m_state.fileSizeBytes < kShrinkNoteFromBytes || !m_state.durationSeconds)
        return {};
    const qint64 bytes = *m_state.fileSizeBytes;
    const double seconds = *m_state.durationSeconds;
    if (!m_notifier->willShrink(bytes, seconds))
        return {};
    const qint64 estimate = m_notifier->estimatedUploadBytes(bytes, seconds);
    // The note needs a saving of more than a fifth: a 48 MiB file gets it only for an estimate
    // under 38.4 MiB, and exactly 80% gives none.
    if (!(double(estimate) < 0.8 * double(bytes)))
        return {};
    const QString from = megabytesText(bytes);
    const QString to = megabytesText(estimate);
    return l10nText(QStringLiteral("We’ll make it smaller before upload: ") + from + QStringLiteral(" MB → about ") + to
                        + QStringLiteral(" MB. Same words, faster upload."),
                    QStringLiteral("မတင်ခင် ဖိုင်ကို သေးအောင် လုပ်ပေးပါမယ်: ") + from + QStringLiteral(" MB → ") + to
                        + QStringLiteral(" MB ခန့်။ စကားလုံးတွေ အတူတူပဲ၊ ပိုမြန်မြန် တင်နိုင်ပါတယ်။"));
}

QString AudioImportContentModel::audioOnlyNote() const
{
    // The shrink note wins, so the two notes never appear together.
    if (block() != ChosenFile || !shrinkNote().isEmpty() || !m_state.sourceBytes || !m_state.fileSizeBytes)
        return {};
    const QString audio = megabytesText(*m_state.fileSizeBytes);
    const QString video = megabytesText(*m_state.sourceBytes);
    return l10nText(QStringLiteral("Only the audio is uploaded (") + audio + QStringLiteral(" MB instead of ") + video
                        + QStringLiteral(" MB)."),
                    QStringLiteral("အသံကိုပဲ တင်ပါတယ် (") + video + QStringLiteral(" MB အစား ") + audio
                        + QStringLiteral(" MB)။"));
}

QString AudioImportContentModel::extractTitle() const
{
    // The video's own name comes first, then the file's name, then an empty title.
    return m_state.sourceFileName.value_or(m_state.fileName.value_or(QString()));
}

QString AudioImportContentModel::extractSubtitle() const
{
    const QString size = megabytesText(m_state.sourceBytes.value_or(0));
    return l10nText(size + QStringLiteral(" MB video"), size + QStringLiteral(" MB ဗီဒီယို"));
}

QString AudioImportContentModel::extractProgressText() const
{
    const QString base = l10nText(QStringLiteral("Getting the audio out…"),
                                  QStringLiteral("ဗီဒီယိုထဲက အသံကို ထုတ်ယူနေပါတယ်…"));
    // An absent progress differs from 0: absent shows no percentage, while 0 shows "0%".
    if (!m_state.extractProgress)
        return base;
    // Rounded to the nearest whole number, so 0.42 gives 42%, and 0.996 already reads 100%.
    return base + QStringLiteral(" ") + QString::number(std::lround(*m_state.extractProgress * 100)) + QStringLiteral("%");
}

void AudioImportContentModel::pickFile()
{
    // A second tap while the picker is open is dropped. The check uses the state last taken from
    // the notifier.
    if (m_notifier && !pickerBusy())
        m_notifier->pickFile();
}

void AudioImportContentModel::pickVideo()
{
    if (m_notifier && !pickerBusy())
        m_notifier->pickVideoFromPhotos();
}

void AudioImportContentModel::repick()
{
    if (m_notifier)
        m_notifier->repick();
}

void AudioImportContentModel::clearFile()
{
    if (m_notifier)
        m_notifier->clearFile();
}

void AudioImportContentModel::reset()
{
    if (m_notifier)
        m_notifier->reset();
}

} // namespace corvella
