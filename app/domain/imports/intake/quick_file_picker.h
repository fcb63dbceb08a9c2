#pragma once

#include "domain/imports/intake/file_picker.h"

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

} // namespace corvella
