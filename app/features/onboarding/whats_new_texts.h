#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The what's-new sheet's own texts in the app language.
class WhatsNewTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    Q_PROPERTY(QString tryIt READ tryIt NOTIFY changed)
    Q_PROPERTY(QString done READ done NOTIFY changed)
public:
    explicit WhatsNewTexts(QObject *parent = nullptr);

    static QString badge();
    static QString tryIt();
    static QString done();

signals:
    void changed();
};

} // namespace corvella
