#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

namespace corvella {

// Follows the PulseAudio server's default input (the same through PipeWire's PulseAudio service). Qt's own
// device list learns of inputs that come and go but keeps the default it read at its start, and on this
// system announces neither, so the server is asked itself. The server is watched on a thread of libpulse's;
// what it reports arrives here as signals. Where no server answers, nothing is reported and known() stays
// false.
class PulseDefaultSource : public QObject
{
    Q_OBJECT

public:
    explicit PulseDefaultSource(QObject *parent = nullptr);
    ~PulseDefaultSource() override;

    // Whether the server has answered at least once.
    bool known() const { return m_known; }
    // The server's default source's name; empty when it has none.
    QByteArray name() const { return m_name; }

Q_SIGNALS:
    // The server's sources or its default changed; name() tells the default now.
    void changed();

private:
    struct Watch;
    void report(const QByteArray &name);

    std::unique_ptr<Watch> m_watch;
    QByteArray m_name;
    bool m_known = false;
};

} // namespace corvella
