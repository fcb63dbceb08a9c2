#pragma once

// The sheet that follows a correction of a word: fixing it across the whole note.

#include "features/notes/extraction/qml/correction_sheet_controller.h"

#include <QQmlEngine>

namespace corvella {

class FixEverywhereController : public CorrectionSheetController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString noteId MEMBER m_noteId NOTIFY changed)
    Q_PROPERTY(QString from MEMBER m_from NOTIFY changed)
    Q_PROPERTY(QString to MEMBER m_to NOTIFY changed)

public:
    using CorrectionSheetController::CorrectionSheetController;
    // "Fix all": the backend replaces the word in everything written from the recording, then the note and
    // the to-dos made from it are read again.
    Q_INVOKABLE void fixAll(const QString &successMessage);

signals:
    void changed();

private:
    QString m_noteId;
    QString m_from;
    QString m_to;
};

} // namespace corvella
