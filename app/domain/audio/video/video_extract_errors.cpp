/*
 * Gives each refusal of a video a code and an exception whose what() joins that code with the
 * detail, while failure, detail and audio size stay readable separately.
 */
#include "domain/audio/video/video_extract_errors.h"

namespace corvella {

QString videoExtractFailureCode(VideoExtractFailure failure)
{
    switch (failure) {
    case VideoExtractFailure::containerUnreadable:
        return QStringLiteral("container_unreadable");
    case VideoExtractFailure::noAudioTrack:
        return QStringLiteral("no_audio_track");
    case VideoExtractFailure::codecNotSupported:
        // Kept under this name although Opus from WebM is taken too: the import flow's texts are keyed by it.
        return QStringLiteral("codec_not_aac");
    case VideoExtractFailure::audioTooLarge:
        return QStringLiteral("audio_too_large");
    case VideoExtractFailure::sourceTooLarge:
        return QStringLiteral("source_too_large");
    case VideoExtractFailure::noSpace:
        return QStringLiteral("no_space");
    case VideoExtractFailure::interrupted:
        return QStringLiteral("interrupted");
    case VideoExtractFailure::verifyFailed:
        return QStringLiteral("verify_failed");
    case VideoExtractFailure::cancelled:
        return QStringLiteral("cancelled");
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about a failure that has no code.
    return QString();
}

QString VideoExtractException::textFor(VideoExtractFailure failure, const std::optional<QString> &detail)
{
    // Both values go in with one arg() call, so a "%1" inside a detail taken from a log is not
    // replaced.
    return QStringLiteral("VideoExtractException(%1: %2)")
        .arg(videoExtractFailureCode(failure), detail.value_or(QStringLiteral("null")));
}

// The base is built first, so the text is made before detail is moved into its member.
VideoExtractException::VideoExtractException(VideoExtractFailure failure, std::optional<QString> detail,
                                             std::optional<qint64> audioBytes)
    : std::runtime_error(textFor(failure, detail).toStdString())
    , m_failure(failure)
    , m_detail(std::move(detail))
    , m_audioBytes(audioBytes)
{
}

} // namespace corvella
