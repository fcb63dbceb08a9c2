#pragma once

#include "domain/audio/metering/level_monitor.h"

#include <QColor>
#include <QString>
#include <QVariantList>

namespace corvella {

// The texts of the recording tips sheet in the app language, with the word for this computer where a text
// names it.
namespace recording_tips_texts {

QString tipsTitle();
QString checkTitle();
// The four tips, each a map of "icon" (an icon name) and "text".
QVariantList tips();
QString tryCheck();
QString finishRecordingFirst();
QString speakPrompt();
QString nothingSaved();
QString startRecording();
QString tryAgain();
QString openSettings();
QString verdictText(LevelVerdict verdict);
QString verdictIcon(LevelVerdict verdict);
QColor verdictColor(LevelVerdict verdict, bool dark);
QString deniedMessage(bool permanently);
QString failedMessage();
// The start failed because there is no input at all.
QString noMicrophoneMessage();
// The progress bar's spoken value: the whole percentage and "%".
QString progressValue(double fraction);

} // namespace recording_tips_texts

} // namespace corvella
