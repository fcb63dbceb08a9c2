#pragma once

#include <QObject>

namespace corvella {

// One number that changes many times a second while a hold runs (the microphone level, the seconds held).
// It is an object of its own so that only the views bound to it redraw, not the whole screen.
class TranslateLiveValue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double value READ value NOTIFY valueChanged)

public:
    using QObject::QObject;

    double value() const { return m_value; }
    void setValue(double value);

Q_SIGNALS:
    void valueChanged();

private:
    double m_value = 0;
};

} // namespace corvella
