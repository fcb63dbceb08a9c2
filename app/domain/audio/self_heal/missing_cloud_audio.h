#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace corvella {

// The notes the backend last listed as having no cloud audio; the player bar treats them as having no cloud
// copy until their save says uploaded. Each pass replaces the set; a landed upload takes its note out.
class MissingCloudAudio : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QSet<QString> ids() const { return m_ids; }
    bool contains(const QString &noteId) const { return m_ids.contains(noteId); }
    void set(QSet<QString> ids)
    {
        if (ids == m_ids)
            return;
        m_ids = std::move(ids);
        emit changed();
    }
    void remove(const QString &noteId)
    {
        if (m_ids.remove(noteId))
            emit changed();
    }

signals:
    void changed();

private:
    QSet<QString> m_ids;
};

} // namespace corvella
