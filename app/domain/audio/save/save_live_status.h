#pragma once

#include "domain/audio/save/voice_memo_save_manager.h"
#include "domain/notes/presentation/note_live_status.h"

#include <QPointer>

namespace corvella {

class ProviderScope;

// A note card's view of its save: the stage and clean-up progress while the save manager works on the note,
// done once its audio is in the cloud, failed while it is kept only on this device. Transcription and to-dos
// keep the default answers.
class SaveLiveStatus : public NoteLiveStatus
{
    Q_OBJECT
public:
    explicit SaveLiveStatus(VoiceMemoSaveManager &saves, QObject *parent = nullptr);

    std::optional<NoteCardSaveState> saveState(const QString &noteId) const override;

    static NoteCardSaveState cardStateOf(const VoiceMemoSaveState &state);

private:
    QPointer<VoiceMemoSaveManager> m_saves;
};

// Makes the note cards follow the save manager.
void installSaveLiveStatus(ProviderScope &scope);

} // namespace corvella
