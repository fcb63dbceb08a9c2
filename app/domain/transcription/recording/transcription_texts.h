#pragma once

#include <QString>

namespace corvella::transcription_texts {

// Every text of a direct transcription, in the app language of the moment it is asked for.

// "Saving..." when no part had to be skipped, else "Saving with N skipped segment(s)...".
QString savingStatus(int skipped);
// "Retrying N failed segment(s)...".
QString retryingStatus(int failed);
// "Retrying segment i of F...".
QString retryingSegment(int position, int failed);
// After a retry that left `remaining` of `failed` parts failed (remaining > 0).
QString retryOutcome(int failed, int remaining);

QString recoveryOffer();
QString nothingToSave();
QString noSpeech();
QString done();
QString appended();
QString transcribingNewRecording();
QString refiningCombinedNote();
QString noteNoLongerExists();
// Why the machine is kept awake, which some desktops show.
QString finalizingYourNote();
QString retryingFailedSegments();
QString addingToYourNote();

} // namespace corvella::transcription_texts
