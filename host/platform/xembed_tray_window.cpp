#include "host/platform/xembed_tray_window.h"

#include "host/platform/tray_tool_tip.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace corvella {

namespace {

// How long the pointer rests on the icon before its tooltip shows, as a desktop's tooltips wait.
constexpr int kToolTipDelayMs = 700;

} // namespace

XEmbedTrayWindow::XEmbedTrayWindow()
{
    setObjectName(QStringLiteral("QSystemTrayIconSysWindow"));
    // A click on the icon leaves the focus where it is: taken by the icon, it would close the panel that the
    // same click closes or opens.
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    // The size a tray gives its icons when it says nothing else.
    resize(22, 22);
    m_toolTipDelay.setSingleShot(true);
    m_toolTipDelay.setInterval(kToolTipDelayMs);
    connect(&m_toolTipDelay, &QTimer::timeout, this, &XEmbedTrayWindow::showToolTip);
}

XEmbedTrayWindow::~XEmbedTrayWindow() = default;

void XEmbedTrayWindow::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void XEmbedTrayWindow::setToolTip(const QString &text)
{
    m_toolTip = text;
    if (m_toolTipWindow && m_toolTipWindow->isVisible())
        m_toolTipWindow->showText(m_toolTip, globalGeometry());
}

QRect XEmbedTrayWindow::globalGeometry() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void XEmbedTrayWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The backing store already holds what is behind the icon (the tray's background, or see-through).
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int side = qMin(width(), height());
    const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
    m_icon.paint(&painter, box);
}

void XEmbedTrayWindow::mousePressEvent(QMouseEvent *event)
{
    hideToolTip();
    if (event->button() == Qt::LeftButton)
        Q_EMIT leftClicked();
    else if (event->button() == Qt::RightButton)
        Q_EMIT rightClicked();
}

bool XEmbedTrayWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Enter && !m_toolTip.isEmpty())
        m_toolTipDelay.start();
    if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
        hideToolTip();
    return QRasterWindow::event(event);
}

void XEmbedTrayWindow::showToolTip()
{
    if (m_toolTip.isEmpty())
        return;
    if (!m_toolTipWindow)
        m_toolTipWindow = std::make_unique<TrayToolTip>();
    m_toolTipWindow->showText(m_toolTip, globalGeometry());
}

// Also a tooltip still waiting to show.
void XEmbedTrayWindow::hideToolTip()
{
    m_toolTipDelay.stop();
    if (m_toolTipWindow)
        m_toolTipWindow->hide();
}

} // namespace corvella
