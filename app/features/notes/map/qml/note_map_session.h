#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// One opening of a mind map, from its push to the moment its page goes: what the map answers the one who
// opened it (the text of the item asked about, or nothing).
class NoteMapSession : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Called once, when the map's page goes; later calls change nothing.
    void finish(const std::optional<QString> &askText);
    bool isFinished() const { return m_finished; }
    const std::optional<QString> &askText() const { return m_askText; }

signals:
    void finished();

private:
    bool m_finished = false;
    std::optional<QString> m_askText;
};

} // namespace corvella
