#pragma once

#include "domain/transcription/recording/transcription_state.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace corvella::processing_texts {

// The processing screen's texts, in the app language of the moment they are asked for.

// Minutes, a colon and two-digit seconds: "0:07", "1:05", "10:00", "75:30".
QString elapsed(std::chrono::milliseconds elapsed);
// "Step 1 of 2" while transcribing, "Step 2 of 2" while refining and once complete; empty otherwise.
QString stepCounter(TranscriptionStep step);
QString stepLabel(TranscriptionStep step);
// The rotating progress lines of a step: refining has its own, every other step the transcribing ones.
QStringList messages(TranscriptionStep step);
QStringList tips();

QString errorTitle();
QString unknownError();
QString retry();
QString cancel();
QString cancelTitle();
QString cancelMessage();
QString cancelConfirm();

} // namespace corvella::processing_texts
