#pragma once

// The re-summarize sheet's output-language toggle for its view: which segment is selected and what the
// translate segment reads.

#include "features/notes/summary/summary_length_choice.h"

#include <QObject>
#include <QQmlEngine>

namespace corvella {

class SummaryLengthSheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString startingLanguage READ selected WRITE setStartingLanguage NOTIFY changed)
    Q_PROPERTY(QString languageCode MEMBER m_languageCode WRITE setLanguageCode NOTIFY changed)
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    Q_PROPERTY(bool translating READ translating NOTIFY changed)
    // The target's flag and name ("🇬🇧 English"), or its name alone for an entry with an icon of its own.
    Q_PROPERTY(QString targetLabel READ targetLabel NOTIFY changed)

public:
    explicit SummaryLengthSheetModel(QObject *parent = nullptr);

    void setStartingLanguage(const QString &code);
    void setLanguageCode(const QString &code);
    QString selected() const { return m_choice.selected(); }
    bool translating() const { return m_choice.isTranslating(); }
    QString targetLabel() const;

    Q_INVOKABLE void keepOriginal();
    // True when the picker should open (the segment was already selected).
    Q_INVOKABLE bool tapTranslate();
    Q_INVOKABLE void picked(const QString &code);

signals:
    void changed();

private:
    SummaryLengthChoice m_choice;
    QString m_languageCode;
};

} // namespace corvella
