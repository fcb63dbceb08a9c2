#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSizeF>
#include <QTimer>

namespace corvella {

// Drawn without a GPU, every frame of a move in which the world draws itself paints every card in sight again.
// While the view is moving, pictures of the world around the view stand in for it instead: made once the view
// has come to rest, at its zoom, in parts covering what is in sight and a margin, one part a frame, so that no
// frame paints them all. A move is what the person does to the view (a drag, the wheel, a pinch, the keys), not
// the map's own fits and jumps. The moving frames then only shift and scale the parts; when the move settles (a
// pause, the pointer's release, or a press or hover, seen before the cards see it) the world is drawn itself
// again, exactly as without the parts. A move that leaves the parts' cover, or zooms in past what they can show
// sharply enough, draws the world itself.
class MapViewParts : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // Set together by setView: a zoom changes both, and half of it would be a view the parts may not cover.
    Q_PROPERTY(double viewScale READ viewScale NOTIFY viewChanged)
    Q_PROPERTY(QPointF viewOffset READ viewOffset NOTIFY viewChanged)
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY viewChanged)
    // What the world draws, in its own units: the parts cover no more than this.
    Q_PROPERTY(QRectF worldBounds READ worldBounds WRITE setWorldBounds NOTIFY viewChanged)
    // Whether the parts are used at all (drawn without a GPU, with a world to show).
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    // Whether the whole world's own picture already stands in: the parts then stay hidden.
    Q_PROPERTY(bool covered READ covered WRITE setCovered NOTIFY shownChanged)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int partCount READ partCount CONSTANT)
    // The part to make on the next frame, or -1.
    Q_PROPERTY(int nextPart READ nextPart NOTIFY nextPartChanged)
    Q_PROPERTY(double partsScale READ partsScale NOTIFY partsChanged)
    // Every part is made for the world as it is now.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
public:
    // How long the view stays still before a move counts as settled.
    static constexpr int kSettleMs = 180;
    // How long the view and the world stay unchanged before the parts are made: longer than the cards' own
    // fades, so that the parts show where those end.
    static constexpr int kIdleMs = 250;
    static constexpr int kColumns = 4;
    // How far the parts may be enlarged before the world draws itself instead.
    static constexpr double kMostEnlarged = 2.5;
    // No part is made coarser than this: a fit further out is left at once for this zoom (the least a person
    // can zoom to), and Qt's software painter crashed making parts of the map of all notes at its fit of 0.08.
    static constexpr double kLeastScale = 0.15;

    explicit MapViewParts(QQuickItem *parent = nullptr);

    double viewScale() const { return m_scale; }
    QPointF viewOffset() const { return m_offset; }
    Q_INVOKABLE void setView(double scale, QPointF offset);
    QSizeF screenSize() const { return m_screen; }
    void setScreenSize(QSizeF size);
    QRectF worldBounds() const { return m_bounds; }
    void setWorldBounds(const QRectF &bounds);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool covered() const { return m_covered; }
    void setCovered(bool covered);

    bool moving() const { return m_moving; }
    bool shown() const { return m_shown; }
    int partCount() const { return kColumns * kColumns; }
    int nextPart() const { return m_next; }
    double partsScale() const { return m_partsScale; }
    bool ready() const { return m_ready; }

    // A part's rectangle in the world's units (empty when unused) and its picture's size in pixels.
    Q_INVOKABLE QRectF partRect(int index) const;
    Q_INVOKABLE QSizeF partPixels(int index) const;
    Q_INVOKABLE bool partMadeAlready(int index) const;
    // A part's picture is made: the next one is made on the following frame.
    Q_INVOKABLE void partMade(int index);
    // What the world shows changed (other than the view): parts made before are not shown in the next move, and
    // are made again once the view rests. During a move the parts go on showing the world as it was when the
    // move began.
    Q_INVOKABLE void markChanged();
    // The person moves the view (a drag, a zoom, a pinch): a move begins, or goes on. Changes of the view
    // without it (fits, jumps) begin none.
    Q_INVOKABLE void userMoves();
    // Ends a move at once.
    Q_INVOKABLE void settle();

    // The world's rectangle in sight under the current view.
    QRectF inSight() const;

signals:
    void viewChanged();
    void activeChanged();
    void movingChanged();
    void shownChanged();
    void nextPartChanged();
    void partsChanged();
    void readyChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void viewMoved();
    void plan();
    void makeNext();
    void setNext(int index);
    void updateShown();
    void updateReady();
    bool coversSight() const;

    double m_scale = 1;
    QPointF m_offset;
    QSizeF m_screen;
    QRectF m_bounds;
    bool m_active = false;
    bool m_covered = false;
    bool m_moving = false;
    bool m_shown = false;
    bool m_ready = false;
    // Whether the parts show the world as it was when the move began.
    bool m_usable = false;
    bool m_stale = true;
    int m_next = -1;
    double m_partsScale = 0;
    // The view the parts were made for.
    double m_plannedScale = 0;
    QPointF m_plannedOffset;
    QList<QRectF> m_parts;
    QList<bool> m_made;
    QTimer m_settle;
    QTimer m_idle;
    QPointer<QQuickWindow> m_window;
};

} // namespace corvella
