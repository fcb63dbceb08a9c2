#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace corvella {

// The player bar's composed labels, its number rules and its colours by theme, for its views. Every text
// takes the language code, so a binding that passes L10n.languageCode follows a change of language.
class PlayerBarTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString time(double ms);
    Q_INVOKABLE static QString speed(double speed);
    Q_INVOKABLE static QVariantList speeds();
    Q_INVOKABLE static double progress(double positionMs, double durationMs);
    Q_INVOKABLE static double chipTime(bool isPlaying, double positionMs, double durationMs);
    // "Play, 01:05" or "Pause, 01:05": the dock chip as one button.
    Q_INVOKABLE static QString chipLabel(bool isPlaying, double positionMs, double durationMs, const QString &languageCode);
    Q_INVOKABLE static QString scrubberValue(double positionMs, double durationMs, const QString &languageCode);
    // The seek of a press at x, or -1 when the scrubber has no width yet.
    Q_INVOKABLE static double seekFromDx(double x, double width, double durationMs);
    Q_INVOKABLE static double clampTo(double positionMs, double durationMs);
    Q_INVOKABLE static QString fetchError(const QString &errorName, const QString &languageCode);
    // "Download and play the recording (12:30)"; the parentheses stay empty without a known length.
    Q_INVOKABLE static QString downloadChipLabel(double noteDurationMs, const QString &languageCode);
    // "42%" of a download's progress (0 to 1).
    Q_INVOKABLE static QString percent(double progress);

    Q_INVOKABLE static QColor accent();
    Q_INVOKABLE static QColor ringColor(bool dark);
    Q_INVOKABLE static QColor ringTrack(bool dark);
    Q_INVOKABLE static QColor unplayed(bool dark);
    Q_INVOKABLE static QColor speedHighlight(bool dark);
    Q_INVOKABLE static QColor errorIcon(bool dark);
    // The "Saved to cloud" line's icon.
    Q_INVOKABLE static QColor savedIcon(bool dark);
};

} // namespace corvella
