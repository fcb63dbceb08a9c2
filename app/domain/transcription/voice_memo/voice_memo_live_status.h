#pragma once

#include "domain/audio/save/save_live_status.h"
#include "providers/provider_scope.h"

#include <QPointer>
#include <QString>

#include <map>

namespace corvella {

namespace voice_memo_transcribe {
struct VoiceMemoTranscribeState;
}

// A note card's whole live status: its save from the save manager, and its transcription from the note's
// transcription notifier while one exists (idle otherwise, without making one). A card that asks to take up
// an orphaned job keeps the note's notifier alive while that job is followed, so the card sees it to its end.
class VoiceMemoLiveStatus : public SaveLiveStatus
{
    Q_OBJECT
public:
    VoiceMemoLiveStatus(ProviderScope &scope, VoiceMemoSaveManager &saves, QObject *parent = nullptr);
    ~VoiceMemoLiveStatus() override;

    VoiceMemoTranscribeState transcribeState(const QString &noteId) const override;
    void attachIfOrphanJobExists(const QString &noteId) override;

    static VoiceMemoTranscribeState cardStateOf(const voice_memo_transcribe::VoiceMemoTranscribeState &state);

private:
    void onTranscriptionChanged(const QString &noteId);
    // Lets a kept notifier go once its note no longer runs.
    void releaseIfSettled(const QString &noteId);

    QPointer<ProviderScope> m_scope;
    std::map<QString, ProviderClaim> m_kept;
};

// Makes the note cards follow the save manager and the voice-memo transcriptions.
void installVoiceMemoLiveStatus(ProviderScope &scope);

} // namespace corvella
