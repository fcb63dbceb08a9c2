/*
 * Shows a call card as a QML view in a floating panel. The first show() creates the panel, loads
 * the view for the card's kind and connects its chosen signal; later ones reuse them. A choice
 * travels from the view through choose() to the callback given to show(). close() only hides the
 * panel, and the destructor is what lets it go.
 */
#include "host/meeting/panel_meeting_card.h"

#include "host/platform/floating_panel.h"
#include "logging/log.h"

#include <QGuiApplication>
#include <QQmlError>
#include <QQuickItem>
#include <QScreen>

#include <algorithm>

namespace corvella {

PanelMeetingCard::PanelMeetingCard(QQmlEngine &engine, MeetingCardKind kind)
    : m_engine(engine)
    , m_kind(kind)
{
}

PanelMeetingCard::~PanelMeetingCard()
{
    // The card may end from inside its own button's click: the window goes once that has returned.
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
}

QSize PanelMeetingCard::sizeOf(MeetingCardKind kind)
{
    return kind == MeetingCardKind::started ? QSize(360, 120) : QSize(360, 110);
}

QUrl PanelMeetingCard::viewOf(MeetingCardKind kind)
{
    return QUrl(kind == MeetingCardKind::started ? QStringLiteral("qrc:/qt/qml/Corvella/Host/MeetingPromptView.qml")
                                                 : QStringLiteral("qrc:/qt/qml/Corvella/Host/MeetingEndedView.qml"));
}

QPoint PanelMeetingCard::placeIn(const QRect &available, const QSize &size)
{
    // For a free area at (0, 25) that is 1920 wide and a card 360 wide, x is 0 + 1920 - 16 - 360 =
    // 1544 and y is 25 + 12 = 37.
    return QPoint(available.x() + available.width() - kRightMargin - size.width(), available.y() + kTopMargin);
}

void PanelMeetingCard::show(const QVariantMap &properties, std::function<void(const QString &choice)> chosen)
{
    // Replaced on each show(), also when the panel is reused, so a choice reaches the latest
    // caller.
    m_chosen = std::move(chosen);
    if (!m_panel) {
        m_panel = new FloatingPanel(m_engine, sizeOf(m_kind));
        m_panel->setInitialProperties(properties);
        m_panel->setSource(viewOf(m_kind));
        QQuickItem *root = m_panel->rootObject();
        if (!root) {
            for (const QQmlError &error : m_panel->errors())
                logLine(QStringLiteral("MeetingCard"), error.toString());
            return;
        }
        // The signal is declared in the QML view and unknown to the C++ compiler, so it is
        // connected by name. The view must declare chosen with one string, or the buttons do
        // nothing.
        connect(root, SIGNAL(chosen(QString)), this, SLOT(choose(QString)));
    }
    // A view that failed to load leaves the panel without a root object, so a later show() ends
    // here instead of loading it again.
    if (!m_panel->rootObject())
        return;
    QSize size = sizeOf(m_kind);
    // Longer texts (Burmese wraps further) make the card taller, never narrower.
    size.setHeight(std::max(size.height(), int(m_panel->rootObject()->implicitHeight())));
    // A started card whose view asks for a height of 140 becomes 360 by 140; one that asks for 90
    // stays at 360 by 120.
    m_panel->resize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_panel->moveTo(placeIn(screen->availableGeometry(), size));
    m_panel->present();
}

void PanelMeetingCard::update(const QString &property, const QVariant &value)
{
    if (m_panel && m_panel->rootObject())
        m_panel->rootObject()->setProperty(property.toUtf8().constData(), value);
}

void PanelMeetingCard::close()
{
    if (m_panel)
        m_panel->hide();
}

void PanelMeetingCard::choose(const QString &choice)
{
    if (m_chosen)
        m_chosen(choice);
}

} // namespace corvella
