#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

namespace corvella {

// The file could not be made; what() is the system's reason.
class MeetingAudioFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The file a capture writes: mono 32-bit float samples at 32 kHz, appended block by block from one thread.
class MeetingAudioFile
{
public:
    virtual ~MeetingAudioFile() = default;
    // Whether the whole block was written.
    virtual bool append(const float *samples, qsizetype frames) = 0;
    // Writes what the file needs to be complete and closes it.
    virtual void close() = 0;
};

// Makes the files; each made new at its path.
class MeetingAudioFiles
{
public:
    virtual ~MeetingAudioFiles() = default;
    // Throws MeetingAudioFileError, also when something exists at the path already.
    virtual std::unique_ptr<MeetingAudioFile> create(const QString &path) = 0;
};

} // namespace corvella
