#pragma once

#include "host/shell/pill_desktop_source.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class QQmlEngine;

namespace corvella {

class FloatingPanel;
class Preferences;
class RecordingPillModel;

// One showing of the recording bar: its floating window, where it stands and what it does as the app gains and
// loses the focus. Made when the bar is wanted and dropped when it is not; a new one reads the kept place
// again. Its anchor (the top centre) stays put as the bar's content grows or shrinks.
class RecordingPill : public QObject
{
    Q_OBJECT
public:
    static constexpr QSize kInitialSize{420, 44};
    static inline const QString anchorKey = QStringLiteral("pillAnchor");

    // None is owned; the model outlives the bar.
    RecordingPill(QQmlEngine &engine, RecordingPillModel &model, Preferences &preferences, PillDesktopSource desktop,
                  QObject *parent = nullptr);
    ~RecordingPill() override;

    // Puts a new bar at its place and shows it when "always" or while another program has the focus; from now
    // on it follows the app's focus and the user's drags.
    void show(bool always);
    // Sizes the bar to its content and hangs it from the anchor.
    void place();
    // Hangs the bar, at its present size, from the anchor again; nothing when it stands there already.
    void recenter();

    QPointF anchor() const { return m_anchor; }
    FloatingPanel &panel() { return *m_panel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applicationStateChanged(Qt::ApplicationState state);
    void moveOwn(const QPoint &origin);
    void keep(const QRect &frame);
    void beginDrag(QPointF global);
    void dragTo(QPointF global);
    void endDrag();
    QSize contentSize() const;

    Preferences &m_preferences;
    PillDesktopSource m_desktop;
    std::unique_ptr<FloatingPanel> m_panel;
    QPointF m_anchor;
    bool m_always = false;
    // True while the bar moves itself, so that the move is not kept as the user's.
    bool m_placing = false;
    // The window manager moves the bar for the user: every move it makes from now on is the user's.
    bool m_movedBySystem = false;
    // Without a window manager that moves it, the bar follows the pointer itself and keeps where it was let go.
    struct ManualDrag
    {
        QPointF pressedAt;
        QPoint startOrigin;
        QPoint origin;
    };
    std::optional<ManualDrag> m_manualDrag;
};

} // namespace corvella
