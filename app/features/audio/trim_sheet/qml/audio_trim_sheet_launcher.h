#pragma once

#include "features/audio/trim_sheet/audio_trim_sheet_state.h"

#include <QPointer>
#include <QQuickItem>

#include <QCoroTask>

#include <functional>

namespace corvella {

class ProviderScope;

// Opens the trim sheet over the context's window, after running beforeShowing (the note page pauses its
// player); completes when the sheet has closed.
QCoro::Task<> showAudioTrimSheet(ProviderScope &scope, QPointer<QQuickItem> context, AudioTrimSheetInputs inputs,
                                 std::function<void()> beforeShowing = {});

// Opens the trim sheet for the note's recording kept on this device; does nothing (logged) without one.
QCoro::Task<> showAudioTrimSheetForNote(ProviderScope &scope, QPointer<QQuickItem> context, QString noteId,
                                        bool hasText, std::function<void()> beforeShowing = {});

// The note page's audio edit opens this sheet.
void installAudioTrimSheet(ProviderScope &scope);

} // namespace corvella
