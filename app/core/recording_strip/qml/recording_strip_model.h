#pragma once

#include "core/recording_strip/recording_strip_controller.h"
#include "core/recording_strip/router_recorder_navigation.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickWindow>

namespace corvella {

// The recording strip's state for its view, over the app's router, recorder and side pages.
class RecordingStripModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(corvella::RecordingStripController *strip READ strip NOTIFY stripChanged)
    // The window the strip sits in; its width decides whether a note page shows the recorder beside it.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit RecordingStripModel(QObject *parent = nullptr);

    RecordingStripController *strip() const { return m_strip; }
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stripChanged();
    void windowChanged();

private:
    RouterRecorderNavigation *m_navigation = nullptr;
    RecordingStripController *m_strip = nullptr;
    QPointer<QQuickWindow> m_window;
};

} // namespace corvella
