#pragma once

#include "features/notes/player/note_player_dock_height.h"
#include "features/notes/player/qml/note_bound_view.h"

#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// The height of a note's player dock as the player bar last reported it.
class NotePlayerDockHeightView : public NoteBoundView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NotePlayerDockHeight)
    Q_PROPERTY(bool known READ known NOTIFY heightChanged)
    Q_PROPERTY(double height READ height NOTIFY heightChanged)

public:
    explicit NotePlayerDockHeightView(QObject *parent = nullptr);

    bool known() const { return m_dock && m_dock->height().has_value(); }
    double height() const { return m_dock ? m_dock->height().value_or(0.0) : 0.0; }

    // The player bar's measured dock height.
    Q_INVOKABLE void report(double height);

signals:
    void heightChanged();

protected:
    void attach(ProviderScope *scope) override;

private:
    QPointer<NotePlayerDockHeight> m_dock;
    QMetaObject::Connection m_connection;
};

} // namespace corvella
