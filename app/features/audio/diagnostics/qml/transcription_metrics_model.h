#pragma once

#include "domain/audio/metrics/transcription_metrics_providers.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantMap>

namespace corvella {

// The note's last transcription record for the metrics panel, written out (see metricsPanelTexts); an empty
// map while the note has none.
class TranscriptionMetricsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString noteId MEMBER m_noteId NOTIFY noteIdChanged)
    Q_PROPERTY(QString languageCode MEMBER m_languageCode NOTIFY changed)
    Q_PROPERTY(QVariantMap panel READ panel NOTIFY changed)

public:
    using QObject::QObject;

    QVariantMap panel() const;
    // The footer's green (the upload did not grow) or red.
    Q_INVOKABLE static QColor footerColor(bool good, bool dark);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void noteIdChanged();
    void changed();

private:
    QString m_noteId;
    QString m_languageCode = QStringLiteral("en");
    ProviderWatch<TranscriptionMetricsRead> m_read;
};

} // namespace corvella
