#pragma once

#include "features/imports/intake/file_picker.h"

#include <QPointer>
#include <QQmlEngine>

class QQmlEngine;

namespace corvella {

// The desktop's file dialog (QtQuick.Dialogs FileDialog, native where the desktop offers one), made by the
// app's QML engine. Videos are the same dialog limited to video types.
class QuickFilePicker : public FilePicker
{
public:
    explicit QuickFilePicker(QQmlEngine *engine);

    QCoro::Task<std::optional<PickedFile>> pick(PickKind kind) override;

private:
    QPointer<QQmlEngine> m_engine;
};

// Opens a QtQuick.Dialogs FileDialog over the app's window and waits until it closes. True when the user
// accepted and the dialog still exists (read its selection then).
QCoro::Task<bool> runFileDialog(QObject *dialog);

} // namespace corvella
