#pragma once

// What the import banner says of a transcription job on the server: how far it has come, how long it may still
// take, and the line over its bar.

#include <QString>

#include <optional>

namespace corvella {

struct BannerEstimate
{
    // 0 to 0.95; none moves the bar without end.
    std::optional<double> fraction;
    std::optional<QString> label;
};

namespace import_banner {

// The seconds a job on a recording of this length is expected to take: 0.3 s per second of audio plus 20 s,
// at least 15 s.
int expectedSeconds(double durationSeconds);

// The estimate of a job started elsewhere or earlier, from the recording's length, the time since its note was
// made and the parts of the job done. Nothing when the length is unknown.
BannerEstimate coldEstimate(std::optional<double> durationSeconds, double elapsedSeconds, int completedChunks,
                            int totalChunks);

// "Almost done…" from 30 s left, "~Ns remaining" under a minute, else "~N min remaining".
QString remainingText(int remainingSeconds);

// "Summarizing…" or "Polishing your note..." while refining; "Transcribing..." for a job in one part; else
// "Part n of m".
QString headline(bool refining, bool summaryMode, int completedChunks, int totalChunks);

} // namespace import_banner

} // namespace corvella
