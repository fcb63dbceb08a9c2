/*
 * Builds fixed import states by name and wraps each in a sample notifier, so the sheet can be
 * shown without a real import. Each state starts from a default one and is layered with copyWith,
 * where a later change overrides an earlier one and fields left out keep their value. The run
 * samples share one ready file as their base. The values are picked to reach particular branches
 * of the sheet's model, so changing a size or step can change which texts appear.
 */
#include "features/imports/qml/audio_import_samples.h"

#include "core/services/app_config.h"
#include "domain/imports/intake/import_intake_rules.h"
#include "domain/imports/run/import_run_rules.h"

namespace corvella {

namespace {

// Fractional sizes are multiplied as double and then cut to whole bytes: 7.4 * MiB becomes
// 7759462.
constexpr qint64 MiB = 1024 * 1024;

AudioImportState sample(const QString &name)
{
    const AudioImportState initial;
    if (name == QLatin1String("picking"))
        return initial.copyWith({.step = AudioImportStep::picking});
    // Leaves the duration out, so "validating" shows the size with the checking text, and the
    // samples that need a length add it themselves. The designated initializers have to follow the
    // order in which the fields are declared.
    const AudioImportChange file{.filePath = QStringLiteral("/samples/Team meeting.m4a"),
                                 .fileName = QStringLiteral("Team meeting.m4a"),
                                 .mimeType = QStringLiteral("audio/mp4"),
                                 .fileSizeBytes = qint64(7.4 * MiB)};
    if (name == QLatin1String("validating"))
        return initial.copyWith(file).copyWith({.step = AudioImportStep::validating});
    if (name == QLatin1String("ready"))
        return initial.copyWith(file).copyWith({.durationSeconds = 185.0});
    // The path is the extracted audio while the name stays the video's. With sourceBytes, size and
    // duration all set, the subtitle takes its "Audio only" form; 3723 seconds is 1 h 2 min 3 s.
    if (name == QLatin1String("fromVideo"))
        return initial.copyWith({.filePath = QStringLiteral("/samples/import-video-1.m4a"),
                                 .fileName = QStringLiteral("Quarterly review.mov"),
                                 .mimeType = QStringLiteral("audio/mp4"),
                                 .durationSeconds = 3723.0,
                                 .fileSizeBytes = qint64(12.3 * MiB),
                                 .sourceFileName = QStringLiteral("Quarterly review.mov"),
                                 .sourceBytes = 412 * MiB});
    // At 48 MiB with a known duration this passes the 10 MiB threshold of the shrink note, which
    // then depends on the notifier's answers.
    if (name == QLatin1String("shrinking"))
        return initial.copyWith({.filePath = QStringLiteral("/samples/Lecture.wav"),
                                 .fileName = QStringLiteral("Lecture.wav"),
                                 .mimeType = QStringLiteral("audio/wav"),
                                 .durationSeconds = 1800.0,
                                 .fileSizeBytes = 48 * MiB});
    // Shared by the three extraction samples. It has no filePath, as the audio file does not exist
    // yet, and no progress.
    const AudioImportChange extracting{.step = AudioImportStep::extracting,
                                       .fileName = QStringLiteral("Quarterly review.mov"),
                                       .fileSizeBytes = 412 * MiB,
                                       .sourceFileName = QStringLiteral("Quarterly review.mov"),
                                       .sourceBytes = 412 * MiB};
    // Both sizes are replaced together. 120 MiB stays under the 300 MiB limit for the big video
    // line, and 0.42 shows as 42%.
    if (name == QLatin1String("extracting"))
        return initial.copyWith(extracting).copyWith({.fileSizeBytes = 120 * MiB, .extractProgress = 0.42, .sourceBytes = 120 * MiB});
    // Progress stays absent, so extractFraction() gives -1 and the text has no percentage.
    if (name == QLatin1String("extractingStarted"))
        return initial.copyWith(extracting).copyWith({.fileSizeBytes = 80 * MiB, .sourceBytes = 80 * MiB});
    // Keeps the 412 MiB of the shared change, which is above 300 MiB and so turns bigVideo() on.
    if (name == QLatin1String("bigVideo"))
        return initial.copyWith(extracting).copyWith({.extractProgress = 0.08});
    // The message comes from the real size rule under the default configuration, so it follows
    // that rule when it changes. If the rule finds no problem, the text is empty.
    if (name == QLatin1String("tooLarge"))
        return initial.copyWith({.errorMessage = import_intake::sizeProblem(AppConfig::defaults(), 60 * MiB, 600).value_or(QString())});
    const AudioImportState readyFile = initial.copyWith(file).copyWith({.durationSeconds = 1380.0});
    // Started two minutes ago, so the estimate is under way whenever the sample is shown.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-120);
    // With 186 seconds estimated and 120 already gone, 66 remain when the sample is made.
    if (name == QLatin1String("uploading"))
        return readyFile.copyWith({.step = AudioImportStep::uploading,
                                   .statusMessage = import_run::uploadingText(),
                                   .startedAt = started,
                                   .estimatedSeconds = 186});
    if (name == QLatin1String("transcribing"))
        return readyFile.copyWith({.step = AudioImportStep::processing,
                                   .jobId = QStringLiteral("sample-job"),
                                   .statusMessage = import_run::transcribingText(),
                                   .jobStatus = QStringLiteral("transcribing"),
                                   .startedAt = started,
                                   .estimatedSeconds = 186,
                                   .completedChunks = 2,
                                   .totalChunks = 5});
    // The recovery context repeats the job id and the 3 of 5 parts given above it; keep the two in
    // step.
    if (name == QLatin1String("stoppedPartway"))
        return readyFile.copyWith({.step = AudioImportStep::error,
                                   .jobId = QStringLiteral("sample-job"),
                                   .errorMessage = import_run::processingFailedText(),
                                   .jobStatus = QStringLiteral("error"),
                                   .completedChunks = 3,
                                   .totalChunks = 5,
                                   .recovery = ChunkedRecoveryContext{QStringLiteral("sample-job"), 3, 5}});
    if (name == QLatin1String("failed") || name == QLatin1String("failedAtStartup")) {
        const AudioImportState failed = readyFile.copyWith({.step = AudioImportStep::error,
                                                            .errorMessage = import_run::processingFailedText()});
        // Leaving a field out would keep its value, so cleared is needed to empty the path and the
        // message. The file name and the error step remain.
        return name == QLatin1String("failed") ? failed : failed.copyWith({.filePath = cleared, .errorMessage = cleared});
    }
    if (name == QLatin1String("videoFailed")) {
        const auto report = import_intake::videoFailureReport(VideoExtractFailure::containerUnreadable,
                                                              AppConfig::defaults(), QStringLiteral("zoom_1.mp4"),
                                                              std::nullopt);
        // The step is not set to error, because errorTitle() returns an empty text for that step
        // and the message would not show.
        return initial.copyWith({.errorMessage = report.message, .errorHint = report.hint, .canRepick = true});
    }
    // Reached by "idle" and by any name not matched above, so a misspelt name shows the idle
    // sheet.
    return initial;
}

} // namespace

AudioImportNotifier *AudioImportSamples::notifier(const QString &name, bool videoOn, QObject *owner)
{
    // Always has a parent, the given owner or else this object, so it is deleted with that parent
    // and the QML engine does not collect it.
    auto *made = new SampleAudioImportNotifier(owner ? owner : this);
    made->videoOn = videoOn;
    made->retryable = name == QLatin1String("failed");
    made->setState(sample(name));
    return made;
}

QStringList AudioImportSamples::calls(AudioImportNotifier *notifier) const
{
    // Null for a notifier of another class or a null argument; both give an empty list.
    auto *sampleNotifier = qobject_cast<SampleAudioImportNotifier *>(notifier);
    return sampleNotifier ? sampleNotifier->calls : QStringList();
}

} // namespace corvella
