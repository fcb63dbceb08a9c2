#pragma once

#include "features/audio/trim_sheet/trim_rules.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace corvella {

class AudioTrimSheetState;

// What a press or a horizontal drag on the trim waveform does: a press away from the handles places the
// playhead; a drag starting low enough beside a handle moves that handle, any other drag scrubs. Positions
// are read against the width the waveform was last laid out at.
class TrimWaveformGestures : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    // 0 none, 1 start, 2 end.
    Q_PROPERTY(int grabbedHandle READ grabbedHandle NOTIFY gestureChanged)
    Q_PROPERTY(bool scrubbing READ scrubbing NOTIFY gestureChanged)

public:
    explicit TrimWaveformGestures(AudioTrimSheetState *sheet, QObject *parent = nullptr);

    double width() const { return m_width; }
    void setWidth(double width);
    int grabbedHandle() const;
    bool scrubbing() const { return m_scrubbing; }

    Q_INVOKABLE void press(double x);
    Q_INVOKABLE void dragStart(double x, double y);
    Q_INVOKABLE void dragUpdate(double x);
    Q_INVOKABLE void dragEnd();

    Q_INVOKABLE double xOf(qint64 milliseconds) const;

signals:
    void widthChanged();
    void gestureChanged();

private:
    qint64 msAt(double x) const;

    QPointer<AudioTrimSheetState> m_sheet;
    double m_width = 0;
    std::optional<trim_rules::HandleSide> m_grabbed;
    bool m_scrubbing = false;
};

} // namespace corvella
