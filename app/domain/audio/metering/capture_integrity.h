#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <QCoroTask>

#include <chrono>

namespace corvella {

// How usable a recording's bytes are: empty (nothing usable: drop or report), truncated (far fewer bytes
// than the duration needs: keep but warn), or ok.
enum class AudioCaptureVerdict { empty, truncated, ok };

// Judges a recording's bytes against its duration in seconds (0 when none is known). Recordings shorter than
// 30 s are never truncated; bytes that are not an MP4 file are judged by their length alone.
AudioCaptureVerdict verdictForCapturedAudio(QByteArrayView bytes, double durationSeconds);

// True only when the bytes are an MP4 file known to carry no audio payload: its boxes end, or run to the
// end of the data, without a media data box that holds anything. Reads box headers only.
bool isMp4WithoutAudioPayload(QByteArrayView bytes);

// Reads a recording that was just stopped once its file has settled: the same non-zero length on two looks
// one poll apart, and bytes that carry audio. After the deadline it gives whatever the file holds, or empty
// bytes when there is no file. The file is read off the event loop; read errors reach the caller.
QCoro::Task<QByteArray> readFinishedRecording(QString path, std::chrono::milliseconds deadline = std::chrono::seconds(2),
                                              std::chrono::milliseconds poll = std::chrono::milliseconds(50));

} // namespace corvella
