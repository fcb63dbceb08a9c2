/*
 * Shows the state of a take in a floating panel. The controller calls show and hide through the
 * sink registered in the constructor, and its signals lead to the sync methods, which copy its
 * current values into properties of the view. Those methods do nothing while there is no view, so
 * a signal may arrive before the first show. Clicks in the view go back to the controller. A
 * single-shot timer, set anew at each sync, keeps the elapsed time moving between signals.
 */
#include "host/dictation/dictation_overlay.h"

#include "host/dictation/dictation.h"
#include "host/dictation/dictation_overlay_placement.h"
#include "host/platform/floating_panel.h"
#include "host/shell/mac_shell.h"
#include "logging/log.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

#include <algorithm>
#include <climits>

namespace corvella {

namespace {

QList<DictationOverlayPlacement::Screen> overlayScreens(std::optional<qsizetype> &primary)
{
    QList<DictationOverlayPlacement::Screen> screens;
    const QList<QScreen *> all = QGuiApplication::screens();
    for (QScreen *screen : all) {
        // Taken before the append, so the size is the index this screen is about to get.
        if (screen == QGuiApplication::primaryScreen())
            primary = screens.size();
        screens.append({screen->geometry(), screen->availableGeometry()});
    }
    return screens;
}

bool overlayTimesTake(const DictationPhase &phase)
{
    return phase.is(DictationPhase::Kind::listening) || phase.is(DictationPhase::Kind::writing);
}

} // namespace

DictationOverlay::DictationOverlay(QQmlEngine &engine, Dictation &dictation, DictationShell &shell, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_dictation(dictation)
    , m_shell(shell)
{
    m_clock.setSingleShot(true);
    connect(&m_clock, &QTimer::timeout, this, &DictationOverlay::syncClock);
    connect(&dictation, &Dictation::phaseChanged, this, &DictationOverlay::syncState);
    connect(&dictation, &Dictation::outputTagChanged, this, &DictationOverlay::syncState);
    connect(&dictation, &Dictation::levelChanged, this, &DictationOverlay::syncLevel);
    // The controller keeps a plain pointer to this object, so the destructor has to take it back.
    // The controller must therefore outlive the overlay.
    dictation.setOverlay(this);
}

DictationOverlay::~DictationOverlay()
{
    // Null puts the controller back on its own empty sink, so later calls to show or hide still
    // have a target.
    m_dictation.setOverlay(nullptr);
}

QQuickItem *DictationOverlay::view() const
{
    return m_panel ? m_panel->rootObject() : nullptr;
}

bool DictationOverlay::makePanel()
{
    if (m_panel)
        return true;
    // A view that failed to load is not tried again, so the error is logged once and not at every
    // show.
    if (m_broken)
        return false;
    m_panel = std::make_unique<FloatingPanel>(m_engine, DictationOverlayPlacement::kPillSize);
    m_panel->setTitle(QStringLiteral("Corvella dictation"));
    m_panel->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Host/DictationOverlayView.qml")));
    QQuickItem *root = m_panel->rootObject();
    if (!root) {
        // Said once: a take still works without its overlay.
        logLine(QStringLiteral("Dictation"), QStringLiteral("the overlay's view did not load: ") + m_panel->errors().value(0).toString());
        m_panel.reset();
        m_broken = true;
        return false;
    }
    // The signals are declared in QML and have no C++ member to point to, so they are connected by
    // name at run time.
    connect(root, SIGNAL(copyClicked()), this, SLOT(copyClicked()));
    connect(root, SIGNAL(closeClicked()), this, SLOT(closeClicked()));
    connect(root, SIGNAL(settingsClicked()), this, SLOT(settingsClicked()));
    // Signals that came before the view existed were skipped, so the new view gets the present
    // state here.
    syncState();
    return true;
}

void DictationOverlay::show(const std::optional<QRect> &anchor, bool card)
{
    std::optional<qsizetype> primary;
    const QList<DictationOverlayPlacement::Screen> screens = overlayScreens(primary);
    const std::optional<QRect> frame = DictationOverlayPlacement::place(anchor, card, screens, QCursor::pos(), primary);
    // The placement is tested first: without a frame no panel is made.
    if (!frame || !makePanel())
        return;
    // The hands-free setting comes from the shell, none of whose signals is connected here, so
    // each show reads it again.
    syncState();
    m_panel->resize(frame->size());
    m_panel->moveTo(frame->topLeft());
    m_panel->present();
    m_panel->raise();
    // The view exists here, since makePanel returns true only with a loaded root.
    view()->setProperty("shown", true);
}

void DictationOverlay::hide()
{
    m_clock.stop();
    if (!m_panel)
        return;
    view()->setProperty("shown", false);
    m_panel->hide();
}

void DictationOverlay::setLabels(const QVariantMap &labels)
{
    // Kept even without a view; syncState hands the labels over once there is one.
    m_labels = labels;
    if (QQuickItem *root = view())
        root->setProperty("labels", m_labels);
}

void DictationOverlay::syncState()
{
    QQuickItem *root = view();
    if (!root)
        return;
    root->setProperty("phase", m_dictation.phaseMap());
    root->setProperty("copies", m_dictation.copies());
    root->setProperty("handsFreeSetting", m_shell.handsFree());
    root->setProperty("sessionHandsFree", m_dictation.sessionHandsFree());
    root->setProperty("listeningHint", m_dictation.listeningHint().value_or(QString()));
    root->setProperty("outputTag", m_dictation.outputTag().value_or(QString()));
    root->setProperty("labels", m_labels);
    syncLevel();
    syncClock();
}

void DictationOverlay::syncLevel()
{
    if (QQuickItem *root = view())
        root->setProperty("level", m_dictation.level());
}

void DictationOverlay::syncClock()
{
    QQuickItem *root = view();
    if (!root)
        return;
    const std::optional<qint64> listened = m_dictation.listenedMs();
    const std::optional<qint64> writing = m_dictation.writingMs();
    root->setProperty("elapsed", listened ? MacShell::clock(*listened / 1000) : QString());
    // -1 tells the view that nothing is being written, as 0 is a real time. The cap keeps the cast
    // to int in range.
    root->setProperty("writingMs", writing ? int(std::min<qint64>(*writing, INT_MAX)) : -1);
    // In the writing phase the next tick follows the writing time, otherwise the listening time.
    const std::optional<qint64> running = m_dictation.phase().is(DictationPhase::Kind::writing) ? writing : listened;
    // Waits for the next whole second: at 2350 ms the timer gets 650, at exactly 3000 ms it gets
    // 1000, so never 0. Counting from the real time each round keeps late ticks from adding up.
    if (running && overlayTimesTake(m_dictation.phase()))
        m_clock.start(int(1000 - *running % 1000));
    else
        m_clock.stop();
}

void DictationOverlay::copyClicked()
{
    m_dictation.copyLastText();
}

void DictationOverlay::closeClicked()
{
    // No delay: the user asked for the card to go.
    m_dictation.hide(0);
}

void DictationOverlay::settingsClicked()
{
    m_dictation.openAccessibilitySettings();
}

} // namespace corvella
