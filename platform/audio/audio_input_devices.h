#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

namespace corvella {

// The inputs the system offers and which of them is its default, kept current while the app runs: a
// microphone plugged in, taken away or chosen as the default in the system's settings is announced by
// changed(). Lives in the thread that made it.
class AudioInputDevices : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~AudioInputDevices() override;

    // The ids of the inputs there are now.
    virtual QList<QByteArray> inputIds() const = 0;
    // The input a capture opens now; empty when there is none.
    virtual QByteArray defaultInputId() const = 0;

Q_SIGNALS:
    // The inputs or the default changed.
    void changed();
};

} // namespace corvella
