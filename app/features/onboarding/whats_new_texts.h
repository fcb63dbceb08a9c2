#pragma once

#include "features/onboarding/whats_new.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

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
    // The sheet's rows for what can be tried, each {key, icon, title, reason, choice (empty without "Try it"),
    // divider}, in the app language.
    Q_INVOKABLE static QVariantList rows(bool meetingSample, bool lectureSample, bool connectedApps);
    static QVariantList rows(const WhatsNewOffer &offer);

signals:
    void changed();
};

} // namespace corvella
