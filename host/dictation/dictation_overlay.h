#pragma once

#include "host/dictation/dictation_overlay_sink.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;

namespace corvella {

class Dictation;
class DictationShell;
class FloatingPanel;

// The dictation overlay near the caret: the floating panel that shows the overlay's view, made on first show
// and kept, placed where the caret is, and fed with what the controller publishes. Its buttons act on the
// controller. The panel never takes the focus from the program the user types into.
class DictationOverlay : public QObject, public DictationOverlaySink
{
    Q_OBJECT

public:
    // Shows itself through the controller, which it registers with and leaves again when it goes.
    DictationOverlay(QQmlEngine &engine, Dictation &dictation, DictationShell &shell, QObject *parent = nullptr);
    ~DictationOverlay() override;

    void show(const std::optional<QRect> &anchor, bool card) override;
    void hide() override;
    // The app's texts for the overlay, by label key.
    void setLabels(const QVariantMap &labels);

    // None before the first show.
    FloatingPanel *panel() const { return m_panel.get(); }
    QQuickItem *view() const;

private Q_SLOTS:
    // The view's buttons: Copy, the card's close button and its Open Settings.
    void copyClicked();
    void closeClicked();
    void settingsClicked();

private:
    bool makePanel();
    void syncState();
    void syncLevel();
    void syncClock();

    QQmlEngine &m_engine;
    Dictation &m_dictation;
    DictationShell &m_shell;
    QVariantMap m_labels;
    std::unique_ptr<FloatingPanel> m_panel;
    bool m_broken = false;
    // The elapsed time and the slow line follow the clock, on each whole second of the take.
    QTimer m_clock;
};

} // namespace corvella
