#pragma once

// The sheet that follows a corrected action item: bringing its to-do in line.

#include "features/notes/extraction/qml/correction_sheet_controller.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace corvella {

class TodoDivergenceController : public CorrectionSheetController
{
    Q_OBJECT
    QML_ELEMENT
    // {id, text, done, noteId}
    Q_PROPERTY(QVariantMap todo MEMBER m_todo NOTIFY changed)
    Q_PROPERTY(QString newText MEMBER m_newText NOTIFY changed)

public:
    using CorrectionSheetController::CorrectionSheetController;
    // "Update the to-do": only its text changes; a done to-do stays done.
    Q_INVOKABLE void update(const QString &successMessage);

signals:
    void changed();

private:
    QVariantMap m_todo;
    QString m_newText;
};

} // namespace corvella
