#pragma once

#include "translate_home_row_ports.h"

#include <QObject>
#include <QPointer>

namespace corvella {

class ProviderScope;

// The home row's ports as the app answers them: the remote configuration, the translate preferences, the
// repository's latest conversation and the app router, whose moves and new configurations it passes on.
class TranslateHomeRowServices : public QObject, public TranslateHomeRowPorts
{
    Q_OBJECT
public:
    // The scope is not owned.
    explicit TranslateHomeRowServices(ProviderScope &scope, QObject *parent = nullptr);

    bool translateAvailable() override;
    bool voiceEnabled() override;
    QString lastLang() override;
    QCoro::Task<std::optional<TranslateSession>> latest() override;
    void push(const QString &route) override;
    QString location() override;

signals:
    void locationChanged();
    void configChanged();

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
