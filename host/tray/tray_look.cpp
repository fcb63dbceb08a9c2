/*
 * Decides how the tray item looks and where its panel opens. The app's status and unread count are
 * reduced to one case, which is then painted as an icon in several sizes, while the clock goes
 * into the tooltip. The placing is plain arithmetic on rectangles and touches neither the screen
 * nor the shell.
 */
#include "host/tray/tray_look.h"

#include "host/shell/mac_shell.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>

namespace corvella {

namespace {

// The icon is painted anew at each of these sizes, which keeps it sharper than scaling one
// picture.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64};

QPixmap blankPixmap(int size)
{
    // A new QPixmap has undefined contents, so it is cleared before anything is painted on it.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawDot(QPainter &painter, const QRectF &box, const QColor &colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(box);
}

QPixmap drawnIcon(TrayIconCase iconCase, int size)
{
    QPixmap pixmap = blankPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (iconCase == TrayIconCase::recording || iconCase == TrayIconCase::paused) {
        const QColor colour = iconCase == TrayIconCase::recording ? QColor(255, 59, 48) : QColor(255, 149, 0);
        // At size 32 the inset is 7.04 on each side, which leaves a centred dot 17.92 wide.
        const qreal inset = size * 0.22;
        drawDot(painter, QRectF(inset, inset, size - 2 * inset, size - 2 * inset), colour);
        return pixmap;
    }
    QSvgRenderer mark(QStringLiteral(":/corvella/host/tray/mark.svg"));
    mark.render(&painter, QRectF(0, 0, size, size));
    if (iconCase == TrayIconCase::unread) {
        // At size 32 the dot is 13.44 wide with a white outline 2 wide, and its box ends half a
        // pixel inside the top right corner.
        const qreal dot = size * 0.42;
        painter.setPen(QPen(QColor(255, 255, 255), size / 16.0));
        painter.setBrush(QColor(48, 176, 199));
        painter.drawEllipse(QRectF(size - dot - 0.5, 0.5, dot, dot));
    }
    return pixmap;
}

} // namespace

TrayIconCase trayIconCase(const QString &status, qint64 unread)
{
    if (status == QLatin1String("recording"))
        return TrayIconCase::recording;
    if (status == QLatin1String("paused"))
        return TrayIconCase::paused;
    // Reached only when neither recording nor paused, so unread notes never hide a recording. A
    // count of zero or below is idle.
    return unread >= 1 ? TrayIconCase::unread : TrayIconCase::idle;
}

QString trayToolTip(const MacShell &shell)
{
    const QString status = shell.status();
    if (status == QLatin1String("recording"))
        return shell.text(QStringLiteral("recording"), QStringLiteral("Recording")) + QStringLiteral(" · ")
            + MacShell::clock(shell.elapsed());
    if (status == QLatin1String("paused"))
        return shell.text(QStringLiteral("paused"), QStringLiteral("Paused")) + QStringLiteral(" · ")
            + MacShell::clock(shell.elapsed());
    return QStringLiteral("Corvella");
}

QIcon trayIcon(TrayIconCase iconCase)
{
    QIcon icon;
    for (int size : kIconSizes)
        icon.addPixmap(drawnIcon(iconCase, size));
    return icon;
}

QPoint popoverPosition(const QRect &item, const QPoint &pointer, const QSize &size, const QRect &available)
{
    QPoint origin;
    if (item.isValid() && !item.isEmpty()) {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. In an area of rows
        // 0 to 1079 the centre is 539; an item of rows 0 to 23 has its centre at 11, so the panel
        // starts at row 24.
        const bool itemAtTop = item.center().y() < available.center().y();
        origin = QPoint(item.center().x() - size.width() / 2, itemAtTop ? item.bottom() + 1 : item.top() - size.height());
    } else {
        origin = QPoint(pointer.x() - size.width() / 2, pointer.y() + 8);
        // When the panel would run past the bottom it flips above the pointer with the same gap of
        // 8. With the pointer at 1000, a height of 300 and an area ending at row 1079, 1308 is
        // over 1080, so the top becomes 692.
        if (origin.y() + size.height() > available.bottom() + 1)
            origin.setY(pointer.y() - 8 - size.height());
    }
    // A panel larger than the area keeps its top left corner in it.
    origin.setX(std::max(available.left(), std::min(origin.x(), available.right() + 1 - size.width())));
    // The far edge is applied first and the near edge last, so the near edge wins when both cannot
    // hold.
    origin.setY(std::max(available.top(), std::min(origin.y(), available.bottom() + 1 - size.height())));
    return origin;
}

} // namespace corvella
