#pragma once

#include <QHash>
#include <QObject>
#include <QSizeF>
#include <QString>

namespace corvella {

// The measured sizes of a map's cards. A card may report while the view lays out a frame: its size is stored,
// and the map told to lay out again, once that frame is done, all reports of the frame at once. A report of the
// size already stored, or of no size, changes nothing.
class MapCardSizes : public QObject
{
    Q_OBJECT
public:
    explicit MapCardSizes(QObject *parent = nullptr) : QObject(parent) {}

    void report(const QString &id, QSizeF size);
    const QHash<QString, QSizeF> &measured() const { return m_measured; }
    bool contains(const QString &id) const { return m_measured.contains(id); }

signals:
    // After the frame, when a stored size changed.
    void changed();

private:
    void apply();

    QHash<QString, QSizeF> m_measured;
    QHash<QString, QSizeF> m_pending;
    bool m_scheduled = false;
};

} // namespace corvella
