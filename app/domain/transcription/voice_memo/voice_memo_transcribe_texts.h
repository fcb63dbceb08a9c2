#pragma once

#include <QString>

namespace corvella::voice_memo_transcribe_texts {

// Every text of a voice memo's transcription, in the app language of the moment it is asked for.

QString audioNotFound();
QString silentRecording();
QString notTranscribedNow();
QString networkBlocked();
QString serviceUnreachable();
QString sessionExpired();
QString jobFailed();
QString transcribingYourNote();
QString savingRecording();
QString preparingAudio();
QString uploadingAudio();
QString submitting();
QString transcribing();
QString refiningNote();

} // namespace corvella::voice_memo_transcribe_texts
