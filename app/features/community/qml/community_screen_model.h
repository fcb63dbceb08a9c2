#pragma once

#include "core/services/app_config.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>

namespace corvella {

class AppConfigNotifier;

// The community screen's tabs, from the configuration it watches: rebuilt with every new configuration, the
// selection starting over at the first tab only when the sequence of tab keys changed.
class CommunityScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(QString tabKeys READ tabKeys NOTIFY tabsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
public:
    explicit CommunityScreenModel(QObject *parent = nullptr);

    // The configuration's categories and learning switch; what a new configuration hands in.
    void setConfig(const AppConfig &config);

    QVariantList tabs() const { return m_tabs; }
    QString tabKeys() const { return m_keys; }
    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void tabsChanged();
    void currentIndexChanged();

private:
    void rebuild();

    QPointer<AppConfigNotifier> m_notifier;
    AppConfig m_config;
    QVariantList m_tabs;
    QString m_keys;
    int m_index = 0;
};

} // namespace corvella
