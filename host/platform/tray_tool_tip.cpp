/*
 * Shows a line of text in a small window of its own beside a tray icon. showText() stores the
 * text, works out size and place from the anchor and the screen, and asks for a repaint, which
 * paintEvent() answers in the palette's tool tip colours.
 */
#include "host/platform/tray_tool_tip.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace corvella {

namespace {

constexpr int kMargin = 4;
constexpr int kGap = 2;

} // namespace

TrayToolTip::TrayToolTip()
{
    setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
}

void TrayToolTip::showText(const QString &text, const QRect &anchor)
{
    m_text = text;
    const QFontMetrics metrics(QGuiApplication::font());
    const QSize size(metrics.horizontalAdvance(text) + 2 * kMargin, metrics.height() + 2 * kMargin);
    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(anchor.topLeft(), size);
    // Below the icon by default. On a 1920x1080 screen, a 24-pixel icon with its top at 1050 lies
    // in the lower half, so a tip 24 high goes above it, at 1050 - 2 - 24 = 1024.
    QPoint origin(anchor.center().x() - size.width() / 2, anchor.bottom() + 1 + kGap);
    if (anchor.center().y() > area.center().y())
        origin.setY(anchor.top() - kGap - size.height());
    // Keeps the tip on the screen; qMax keeps the bounds in order when the tip is wider than the
    // screen, whose left edge then wins.
    origin.setX(qBound(area.left(), origin.x(), qMax(area.left(), area.right() + 1 - size.width())));
    origin.setY(qBound(area.top(), origin.y(), qMax(area.top(), area.bottom() + 1 - size.height())));
    setGeometry(QRect(origin, size));
    show();
    update();
}

void TrayToolTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette palette = QGuiApplication::palette();
    painter.fillRect(QRect(QPoint(0, 0), size()), palette.color(QPalette::ToolTipBase));
    painter.setPen(palette.color(QPalette::ToolTipText));
    // The outline is drawn one pixel beyond the given size, hence the - 1.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    painter.setFont(QGuiApplication::font());
    painter.drawText(QRect(QPoint(0, 0), size()), Qt::AlignCenter, m_text);
}

} // namespace corvella
