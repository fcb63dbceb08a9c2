#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// Colours of the chat's pictures that keep their value in both themes: the shade and title over an image
// tile, and the lightbox's texts and "Source" chip on its nearly black backdrop.
class ChatLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor tileShadeTop READ tileShadeTop CONSTANT)
    Q_PROPERTY(QColor tileShadeBottom READ tileShadeBottom CONSTANT)
    Q_PROPERTY(QColor tileTitle READ tileTitle CONSTANT)
    Q_PROPERTY(QColor lightboxText READ lightboxText CONSTANT)
    Q_PROPERTY(QColor lightboxMuted READ lightboxMuted CONSTANT)
    Q_PROPERTY(QColor lightboxChip READ lightboxChip CONSTANT)
    Q_PROPERTY(QColor brokenImageMark READ brokenImageMark CONSTANT)
public:
    using QObject::QObject;

    QColor tileShadeTop() const { return QColor(0, 0, 0, 0); }
    QColor tileShadeBottom() const { return QColor(0, 0, 0, 150); }
    QColor tileTitle() const { return QColor(255, 255, 255); }
    QColor lightboxText() const { return QColor(255, 255, 255, 235); }
    QColor lightboxMuted() const { return QColor(255, 255, 255, 160); }
    QColor lightboxChip() const { return QColor(255, 255, 255, 38); }
    // On the pale failed-image tile, which is the same in both themes.
    QColor brokenImageMark() const { return QColor(0x5A, 0x6B, 0x7B); }
};

} // namespace corvella
