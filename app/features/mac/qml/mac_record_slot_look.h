#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace corvella {

// What the sidebar's record slot shows: which of its four forms, the clock, the texts and the colour of each
// state. The slot itself only lays these out.
class MacRecordSlotLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What the slot shows, from nothing live to a note that needs a look.
    enum SlotState { Idle, Recording, Paused, Processing, Done, Attention };
    Q_ENUM(SlotState)
    enum Form { RailButton, RecordPill, LivePill, StatusCard };
    Q_ENUM(Form)

    explicit MacRecordSlotLook(QObject *parent = nullptr) : QObject(parent) {}

    // The slot state of the shell's live status (LiveButtonLook.Status: recording, paused, processing,
    // attention, done), idle when nothing is live.
    Q_INVOKABLE static int slotStateOf(bool live, int liveStatus);
    // The rail takes over every state; otherwise idle is the record pill, a running take the live pill, and
    // the rest the status card.
    Q_INVOKABLE static int form(bool rail, int slotState);
    // "04:07" below an hour, "1:02:09" from one hour on.
    Q_INVOKABLE static QString clock(int seconds);

    Q_INVOKABLE static QString recordText();
    Q_INVOKABLE static QString recordTooltip();
    Q_INVOKABLE static QString recordAccessibleName();
    Q_INVOKABLE static QString shortcut();
    Q_INVOKABLE static QString openTooltip();
    // "Recording", "Paused" or, for a pause the silence made, "Auto-paused · silence".
    Q_INVOKABLE static QString liveText(int slotState, bool silenceAutoPaused);
    // The live pill as one label: its text and its clock.
    Q_INVOKABLE static QString liveAccessibleName(int slotState, bool silenceAutoPaused, int seconds);
    // "Processing..." with the share done when there is one above 0 ("Processing... 43%").
    Q_INVOKABLE static QString cardTitle(int slotState, const QVariant &progress);
    Q_INVOKABLE static QString cardDetail(int slotState);
    // A determinate share above 0, else -1 (the bar runs without a measure).
    Q_INVOKABLE static double barValue(const QVariant &progress);

    // The colour that marks a state; the accent for idle.
    Q_INVOKABLE static QColor stateColor(int slotState, bool dark);
    Q_INVOKABLE static QColor accent() { return QColor::fromRgb(0xFF1A7278); }
    Q_INVOKABLE static QColor tint(int slotState, bool dark);
};

} // namespace corvella
