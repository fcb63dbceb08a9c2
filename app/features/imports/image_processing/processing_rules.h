#pragma once

#include "core/errors/capture_error.h"

#include <QString>
#include <QStringList>

namespace corvella {

// The steps of turning photos into a note, in order.
enum class ImageStep { reading, refining, saving, completed, error };

// "Step N of 3": 1 while reading, 2 while refining, 3 while saving and when done (0 for the error step).
int imageStepNumber(ImageStep step);
QString imageStepCounter(ImageStep step);
// "Reading Image", "Reading 3 photos", "Refining", "Saving", "Complete!".
QString imageStepHeadline(ImageStep step, int pageCount);
// The rotating line under the progress bar: reading lines while reading, writing lines after.
QString imageStepMessage(ImageStep step, int counter);
inline constexpr int kImageTipCount = 6;
QString imageTip(int index);
// Minutes, ":" and seconds padded to two digits.
QString elapsedText(qint64 seconds);

// A title when the title call fails or gives blanks: the first six words of the text with "...", or
// "Untitled Note" for a text without words.
QString fallbackTitle(const QString &refinedText);

// What the error step offers: Retry (with Edit photos under it) for failures that may pass, otherwise only
// Edit photos.
bool errorOffersRetry(CaptureErrorKind kind);

// "1 of 3 photos couldn't be read — the rest are in your note."
QString partialReadText(int failed, int total);

// "scan-" and the current time in microseconds.
QString newScanBatchId();

} // namespace corvella
