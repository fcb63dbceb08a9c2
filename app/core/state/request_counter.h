#pragma once

#include <QObject>

namespace corvella {

// A counter whose changes are requests: each bump asks its listeners to act once more. Its value does not
// matter; only that it changed.
class RequestCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
public:
    using QObject::QObject;

    int value() const { return m_value; }
    Q_INVOKABLE void bump();

signals:
    void valueChanged();

private:
    int m_value = 0;
};

} // namespace corvella
