#pragma once

#include "host/meeting/meeting_audio_file.h"

#include <QObject>
#include <QVector>

#include <memory>

namespace corvella {

// The capture's blocks (those that did not arrive during a pause), handled one after another on the capture's
// own thread: the peak is measured and, when it reaches the heard level, the block's frames count as sound;
// then it is appended to the file. A block the file could not take is lost alone.
class MeetingAudioBlocks : public QObject
{
    Q_OBJECT
public:
    // A block counts as sound when its loudest sample reaches this.
    static constexpr float kHeardPeak = 0.01f;

    using QObject::QObject;

    // On the capture's thread only.
    void take(const QVector<float> &block);
    void setFile(std::shared_ptr<MeetingAudioFile> file) { m_file = std::move(file); }
    void resetSound() { m_soundFrames = 0; }
    qint64 soundFrames() const { return m_soundFrames; }

    static float peak(const float *samples, qsizetype frames);

private:
    std::shared_ptr<MeetingAudioFile> m_file;
    qint64 m_soundFrames = 0;
    bool m_writeFailed = false;
};

} // namespace corvella
