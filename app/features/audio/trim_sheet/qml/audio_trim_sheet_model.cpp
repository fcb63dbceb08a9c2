/*
 * Joins the trim sheet's QML side to its C++ state. When the component is complete, it collects
 * the services from the provider scope, turns the values set from QML into inputs, and builds the
 * sheet state with the waveform gestures on top of it. The ready signal comes last, so a listener
 * finds both in place.
 */
#include "features/audio/trim_sheet/qml/audio_trim_sheet_model.h"

#include "core/l10n/app_localizations.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/trim/audio_trim_service.h"
#include "domain/audio/waveform/waveform_providers.h"
#include "audio/media_backend.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

std::optional<qint64> millisecondsOf(const QVariant &value)
{
    // An undefined or null value means no stored bound, while 0 stays a real position. Values that
    // do not convert to a number also count as none.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 milliseconds = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(milliseconds) : std::nullopt;
}

} // namespace

AudioTrimSheetModel::~AudioTrimSheetModel()
{
    // The gestures point at the sheet.
    m_gestures.reset();
    m_sheet.reset();
}

QString AudioTrimSheetModel::transcribedNotice(const QString &languageCode)
{
    const AppLocalizations &l10n = lookupAppLocalizations(languageCode.isEmpty() ? QStringLiteral("en") : languageCode);
    const QString device = deviceWord(l10n);
    return l10n.text(
        QStringLiteral("This note is already transcribed. Trimming changes what plays on this %1 and what Download "
                       "saves. The transcript, the summary and the copy in the cloud stay as they are.")
            .arg(device),
        QStringLiteral("ဒီမှတ်စုကို စာသားပြောင်းပြီးသားပါ။ ဖြတ်တောက်ရင် ဒီ %1 မှာ ဖွင့်တဲ့အသံနဲ့ Download လုပ်ရင် "
                       "သိမ်းမယ့်ဖိုင်ပဲ ပြောင်းပါမယ်။ စာသား၊ အနှစ်ချုပ်နဲ့ cloud ထဲက မိတ္တူကတော့ ဒီအတိုင်းပဲ ရှိနေပါမယ်။")
            .arg(device));
}

void AudioTrimSheetModel::componentComplete()
{
    AudioTrimSheetServices services;
    if (ProviderScope *scope = ProviderScope::of(this)) {
        QPointer<ProviderScope> guard(scope);
        // Reading the store's provider is put off until a save or reset calls this. If the scope
        // has gone by then, the null result makes servicesReady refuse.
        services.store = [guard]() -> LocalAudioStore * {
            return guard ? &guard->read(localAudioStoreProvider) : nullptr;
        };
        services.trimmer = &scope->read(audioTrimServiceProvider);
        services.waveforms = &scope->read(waveformCacheProvider);
        services.audioRevision = &scope->read(localAudioRevisionProvider);
    } else {
        // The sheet is still built and can preview, but saving a range or resetting stops at
        // servicesReady.
        logLine(QStringLiteral("AudioTrim"), QStringLiteral("sheet made without a provider scope"));
    }
    // The preview's own player, never the note's.
    services.makePlayer = makeMediaPlayer;
    AudioTrimSheetInputs inputs;
    inputs.noteId = m_noteId;
    inputs.filePath = m_filePath;
    inputs.durationSeconds = m_durationSeconds;
    inputs.savedStartMs = millisecondsOf(m_savedStartMs);
    inputs.savedEndMs = millisecondsOf(m_savedEndMs);
    inputs.hasText = m_hasText;
    m_sheet = std::make_unique<AudioTrimSheetState>(std::move(services), std::move(inputs));
    m_gestures = std::make_unique<TrimWaveformGestures>(m_sheet.get());
    // The unique_ptrs own both objects, so the QML engine must not collect them.
    QQmlEngine::setObjectOwnership(m_sheet.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_gestures.get(), QQmlEngine::CppOwnership);
    emit ready();
}

} // namespace corvella
