#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QUrl>

namespace corvella {

// The views the shell places but other areas draw: the record button of narrow windows, the record slot of
// the sidebar, the recorder panel of narrow windows and the recording dock of wide ones. Each is the address
// of a QML component; the defaults are plain stand-ins (a record button, an empty panel) until the recorder's
// own views take their place.
//
// What the shell gives each component, as properties when it has them: `shell` (the shell's state, with
// `expanded`, `busy`, `recordTap()` and `togglePanel()`), `rail` (the record slot in the sidebar's rail). A
// panel or dock may offer the functions `minimise()`, `collapseForBack()` (answers true when it collapsed),
// `openFromLiveButton()` and `enterImportMode()`; the shell calls them when they are there.
class ShellSlots : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl recordButton MEMBER recordButton NOTIFY changed)
    Q_PROPERTY(QUrl recordSlot MEMBER recordSlot NOTIFY changed)
    Q_PROPERTY(QUrl recorderPanel MEMBER recorderPanel NOTIFY changed)
    Q_PROPERTY(QUrl dock MEMBER dock NOTIFY changed)
    // An invisible view that lives as long as the shell, for what the record button, the record slot and the
    // record command share (the record flow with its sheets and prompts); none by default.
    Q_PROPERTY(QUrl recordFlowHost MEMBER recordFlowHost NOTIFY changed)
public:
    explicit ShellSlots(QObject *parent = nullptr);

    QUrl recordButton;
    QUrl recordSlot;
    QUrl recorderPanel;
    QUrl dock;
    QUrl recordFlowHost;

signals:
    void changed();
};

extern const Provider<ShellSlots> shellSlotsProvider;

} // namespace corvella
