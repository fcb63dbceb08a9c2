#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvella {

// The colours of the dictation page that are not theme roles: the status strip's card and dots (also the
// history rows' and the vocabulary card's), the microphone test's wave, and the history's own.
class DictationLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DictationLook(QObject *parent = nullptr) : QObject(parent) {}

    // The strip's dot: grey (the theme's disabled colour, given), amber or green (DictationStripLine::Dot).
    Q_INVOKABLE static QColor dotColor(int dot, const QColor &disabled);
    Q_INVOKABLE static QColor stripBorder(bool dark) { return QColor::fromRgb(dark ? 0xFF2F4760 : 0xFFE3EAF0); }
    Q_INVOKABLE static QColor stripBackground(bool dark) { return QColor::fromRgb(dark ? 0xFF13212F : 0xFFFFFFFF); }
    Q_INVOKABLE static QColor amber() { return QColor::fromRgb(0xFFF59E0B); }
    Q_INVOKABLE static QColor green() { return QColor::fromRgb(0xFF10B981); }
    static QColor waveColor() { return QColor::fromRgb(0xFF36B7B9); }
    // The history's hover border and the vocabulary card's teal.
    Q_INVOKABLE static QColor teal() { return QColor::fromRgb(0xFF36B7B9); }
    // "Clear all" and its confirmation.
    Q_INVOKABLE static QColor danger() { return QColor::fromRgb(0xFFB42318); }
    // Takes without speech and failed takes.
    Q_INVOKABLE static QColor notHeardInk(bool dark) { return QColor::fromRgb(dark ? 0xFFF59E0B : 0xFFB45309); }
};

} // namespace corvella
