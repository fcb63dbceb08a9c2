#pragma once

#include "features/audio/trim_sheet/audio_trim_sheet_state.h"

#include <QPointer>
#include <QQuickItem>

#include <QCoroTask>

namespace corvella {

class ProviderScope;

// Opens the trim sheet over the context's window, after pausing the note's own player; completes when the
// sheet has closed.
QCoro::Task<> showAudioTrimSheet(ProviderScope &scope, QPointer<QQuickItem> context, AudioTrimSheetInputs inputs);

// Opens the trim sheet for the note's recording kept on this device; does nothing (logged) without one.
QCoro::Task<> showAudioTrimSheetForNote(ProviderScope &scope, QPointer<QQuickItem> context, QString noteId,
                                        bool hasText);

// The note page's "editAudio" action (the overflow menu's entry and the player bar's scissors) opens the sheet.
void installAudioTrimSheet(ProviderScope &scope);

} // namespace corvella
