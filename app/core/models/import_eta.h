#pragma once

#include "core/models/audio_import_state.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// What an import's progress estimate is based on.
enum class ImportEtaSource { none, staticCurve, chunked, refining };

// How far an import has come and how long it may still take, as the views show it. The estimate never claims
// more than 95 per cent before the server reports the note done.
struct ImportEtaSnapshot
{
    double percent = 0;
    // Only when measured from parts of a job done.
    std::optional<int> remainingSeconds;
    std::optional<QString> label;
    ImportEtaSource source = ImportEtaSource::none;

    bool operator==(const ImportEtaSnapshot &) const = default;
};

namespace import_eta {

// Server seconds per second of audio until the user's own imports have been measured.
inline constexpr double kDefaultPace = 0.12;

// The seconds an import of this length is expected to take at this pace, 15 to 3600.
int expectedSeconds(double lengthSeconds, double pace);

// The pace of the user's completed imports: the middle of the ratios (the upper middle for an even count), or
// the default pace when there is none.
double medianPace(QList<double> ratios);

// Server seconds per second of audio of one completed import row; none when the row cannot tell.
std::optional<double> paceOfRow(const QString &createdAt, const QString &updatedAt, double audioSeconds);

// "Almost done…", "~Ns remaining" or "~N min remaining".
QString remainingText(int seconds);

// The estimate of the state at `now`. Changes nothing; cheap enough for every repaint.
ImportEtaSnapshot snapshot(const AudioImportState &state, const QDateTime &now);

} // namespace import_eta

} // namespace corvella
