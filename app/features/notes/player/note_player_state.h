#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace corvella {

// How the download of a note's cloud copy is going.
enum class NotePlayerFetch { idle, downloading, failed };
// Why the last download failed: no cloud audio (or storage does not know the object), no connection, a
// network that blocks the backend, anything else.
enum class NotePlayerFetchError { missing, offline, blocked, failed };
// What seekAndPlay did: plays now; plays once the download ends; the note has no cloud audio; its audio was
// purged; no download could start.
enum class NoteSeekResult { playing, downloading, noAudio, removed, failed };

QString notePlayerFetchName(NotePlayerFetch fetch);
QString notePlayerFetchErrorName(NotePlayerFetchError error);
QString noteSeekResultName(NoteSeekResult result);

// What views show of one note's player. Immutable; copyWith makes a changed copy.
struct NotePlayerState
{
    Q_GADGET
    Q_PROPERTY(bool isPlaying MEMBER isPlaying CONSTANT)
    Q_PROPERTY(qint64 positionMs READ positionMs CONSTANT)
    Q_PROPERTY(qint64 durationMs READ durationMs CONSTANT)
    Q_PROPERTY(double speed MEMBER speed CONSTANT)
    Q_PROPERTY(bool hasSource MEMBER hasSource CONSTANT)
    Q_PROPERTY(QString fetch READ fetchName CONSTANT)
    // -1 while there is no progress to show.
    Q_PROPERTY(double fetchProgress READ fetchProgressOrMinusOne CONSTANT)
    // Empty while there is no error.
    Q_PROPERTY(QString fetchError READ fetchErrorName CONSTANT)

public:
    using Ms = std::chrono::milliseconds;

    bool isPlaying = false;
    Ms position{0};
    Ms duration{0};
    double speed = 1.0;
    bool hasSource = false;
    NotePlayerFetch fetch = NotePlayerFetch::idle;
    // 0.0 to 1.0 in whole-percent steps.
    std::optional<double> fetchProgress;
    std::optional<NotePlayerFetchError> fetchError;

    // The two optional fields are given as functions, so that a change can set them back to none; a field
    // left out keeps its value.
    struct Changes
    {
        std::optional<bool> isPlaying = {};
        std::optional<Ms> position = {};
        std::optional<Ms> duration = {};
        std::optional<double> speed = {};
        std::optional<bool> hasSource = {};
        std::optional<NotePlayerFetch> fetch = {};
        std::function<std::optional<double>()> fetchProgress = {};
        std::function<std::optional<NotePlayerFetchError>()> fetchError = {};
    };
    NotePlayerState copyWith(const Changes &changes) const;

    qint64 positionMs() const { return position.count(); }
    qint64 durationMs() const { return duration.count(); }
    QString fetchName() const { return notePlayerFetchName(fetch); }
    double fetchProgressOrMinusOne() const { return fetchProgress.value_or(-1.0); }
    QString fetchErrorName() const { return fetchError ? notePlayerFetchErrorName(*fetchError) : QString(); }

    bool operator==(const NotePlayerState &) const = default;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::NotePlayerState)
