/*
 * Gives the viewers' QML a fixed palette through constant properties, so bindings read each colour
 * once and need no change signal. The marks and texts are one white at different opacities, which
 * means that their final shade depends on what is drawn beneath them.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The full-screen media viewers' colours: white marks and text over a black ground, the same in both themes.
class MediaViewerLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor barrier READ barrier CONSTANT)
    Q_PROPERTY(QColor ground READ ground CONSTANT)
    Q_PROPERTY(QColor dimText READ dimText CONSTANT)
    Q_PROPERTY(QColor spinner READ spinner CONSTANT)
    Q_PROPERTY(QColor failedMark READ failedMark CONSTANT)
    Q_PROPERTY(QColor played READ played CONSTANT)
    Q_PROPERTY(QColor buffered READ buffered CONSTANT)
    Q_PROPERTY(QColor track READ track CONSTANT)
public:
    using QObject::QObject;

    // Slightly see-through, unlike the opaque ground: 6% of what lies beneath still shows.
    QColor barrier() const { return QColor::fromRgbF(0, 0, 0, 0.94f); }
    QColor ground() const { return QColor(Qt::black); }
    QColor dimText() const { return QColor::fromRgbF(1, 1, 1, 0.7f); }
    QColor spinner() const { return QColor::fromRgbF(1, 1, 1, 0.54f); }
    QColor failedMark() const { return QColor::fromRgbF(1, 1, 1, 0.38f); }
    QColor played() const { return QColor(Qt::white); }
    // Twice the opacity of track, so the two stay distinct.
    QColor buffered() const { return QColor::fromRgbF(1, 1, 1, 0.24f); }
    QColor track() const { return QColor::fromRgbF(1, 1, 1, 0.12f); }
};

} // namespace corvella
