/*
 * Makes the notification hint slot, whose component address starts empty, available through a
 * provider.
 */
#include "core/shell_slots/transcription_notify_hint_slot.h"

namespace corvella {

const Provider<TranscriptionNotifyHintSlot> transcriptionNotifyHintProvider{"transcriptionNotifyHintProvider", [](ProviderScope &) {
    return std::make_unique<TranscriptionNotifyHintSlot>();
}};

} // namespace corvella
