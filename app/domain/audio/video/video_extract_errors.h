#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace corvella {

// Why a video's audio could not be imported. The import flow turns each into a text for the user.
enum class VideoExtractFailure {
    containerUnreadable,
    noAudioTrack,
    codecNotSupported,
    audioTooLarge,
    sourceTooLarge,
    noSpace,
    interrupted,
    verifyFailed,
    cancelled,
};

// The failure's code, as log lines and the exception's text show it ("container_unreadable", ...).
QString videoExtractFailureCode(VideoExtractFailure failure);

// A refused video: "VideoExtractException(<code>: <detail>)", with "null" for a missing detail.
class VideoExtractException : public std::runtime_error
{
public:
    explicit VideoExtractException(VideoExtractFailure failure, std::optional<QString> detail = std::nullopt,
                                   std::optional<qint64> audioBytes = std::nullopt);

    VideoExtractFailure failure() const { return m_failure; }
    const std::optional<QString> &detail() const { return m_detail; }
    // The estimated or measured size of the audio, for audioTooLarge.
    std::optional<qint64> audioBytes() const { return m_audioBytes; }

    static QString textFor(VideoExtractFailure failure, const std::optional<QString> &detail);

private:
    VideoExtractFailure m_failure;
    std::optional<QString> m_detail;
    std::optional<qint64> m_audioBytes;
};

} // namespace corvella
