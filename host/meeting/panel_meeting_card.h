#pragma once

#include "host/meeting/meeting_card.h"
#include "host/platform/floating_panel.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QUrl>

class QQmlEngine;

namespace corvella {

// A call card in a floating window of its own, in the top-right corner of the primary screen's free area (on
// a window system that lets the program place windows).
class PanelMeetingCard final : public QObject, public MeetingCard
{
    Q_OBJECT
public:
    static constexpr int kRightMargin = 16;
    static constexpr int kTopMargin = 12;

    // The engine makes the card's view; not owned.
    PanelMeetingCard(QQmlEngine &engine, MeetingCardKind kind);
    ~PanelMeetingCard() override;

    // The card's size when its view does not ask for more.
    static QSize sizeOf(MeetingCardKind kind);
    static QUrl viewOf(MeetingCardKind kind);
    // The top-left corner of a card of `size`, 16 left of the area's right edge and 12 below its top.
    static QPoint placeIn(const QRect &available, const QSize &size);

    void show(const QVariantMap &properties, std::function<void(const QString &choice)> chosen) override;
    void update(const QString &property, const QVariant &value) override;
    void close() override;

    FloatingPanel *panel() const { return m_panel.data(); }

private slots:
    void choose(const QString &choice);

private:
    QQmlEngine &m_engine;
    MeetingCardKind m_kind;
    QPointer<FloatingPanel> m_panel;
    std::function<void(const QString &)> m_chosen;
};

} // namespace corvella
