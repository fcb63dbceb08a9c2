/*
 * Fills the shell's view slots with their default QML addresses and offers them through a
 * provider.
 */
#include "core/shell_slots/shell_slots.h"

namespace corvella {

// recordFlowHost is left out and so starts as an empty URL.
ShellSlots::ShellSlots(QObject *parent)
    : QObject(parent)
    , recordButton(QStringLiteral("qrc:/qt/qml/Corvella/Shell/PlainRecordButton.qml"))
    , recordSlot(QStringLiteral("qrc:/qt/qml/Corvella/Shell/PlainRecordSlot.qml"))
    , recorderPanel(QStringLiteral("qrc:/qt/qml/Corvella/Shell/EmptyRecorderPanel.qml"))
    , dock(QStringLiteral("qrc:/qt/qml/Corvella/Shell/EmptyRecorderPanel.qml"))
{
}

const Provider<ShellSlots> shellSlotsProvider{"shellSlotsProvider", [](ProviderScope &) {
    return std::make_unique<ShellSlots>();
}};

} // namespace corvella
