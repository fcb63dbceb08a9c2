#pragma once

#include <QObject>

#include <QCoroTask>

namespace corvella {

// Opens a QtQuick.Dialogs FileDialog over the app's window and waits until it closes. True when the user
// accepted and the dialog still exists (read its selection then).
QCoro::Task<bool> runFileDialog(QObject *dialog);

} // namespace corvella
