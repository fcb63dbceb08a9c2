#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>

namespace corvella {

class Rewards;
class RewardsNotifier;

// "/settings/rewards": the rewards record as the page's sections show it, rebuilt whenever the record or the
// language changes. The value stays on screen while a refresh runs and after one failed.
class RewardsPageModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "loading" (no value yet), "error" (no value, a failed load) or "value".
    Q_PROPERTY(QString phase READ phase NOTIFY recordChanged)
    // amount, heldLine and explanation of the balance card.
    Q_PROPERTY(QVariantMap balance READ balance NOTIFY recordChanged)
    // Empty when the rate has not gone up.
    Q_PROPERTY(QString rateNotice READ rateNotice NOTIFY recordChanged)
    // Maps of name, initial, detail, end ("onItsWay", "remind", "reversed", "earned"), subscribed, canRemind.
    Q_PROPERTY(QVariantList friends READ friends NOTIFY recordChanged)
    // Maps of label, dateLine, amount, icon ("badge", "payments", "gift"), muted, negative.
    Q_PROPERTY(QVariantList ledger READ ledger NOTIFY recordChanged)
    // code, link, text and enabled (a code exists) of the invite card.
    Q_PROPERTY(QVariantMap invite READ invite NOTIFY recordChanged)
    // The "Use your balance" card: cashShown, value, unit, subtitle, releaseLine, allowed, cashableDigits,
    // methods (maps of id and label) and history (maps of line, declinedLine, pill, pillText).
    Q_PROPERTY(QVariantMap exits READ exits NOTIFY recordChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    explicit RewardsPageModel(QObject *parent = nullptr);
    ~RewardsPageModel() override;

    // The record the page shows and the scope its event goes to; the app's own unless a test gives them first.
    void setSources(RewardsNotifier *rewards, ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    QString phase() const;
    QVariantMap balance() const;
    QString rateNotice() const;
    QVariantList friends() const;
    QVariantList ledger() const;
    QVariantMap invite() const;
    QVariantMap exits() const;
    bool refreshing() const { return m_refreshing > 0; }

    // After the page's first frame: records "referral_rewards_opened", then refreshes a record already shown.
    Q_INVOKABLE void opened();
    // Pull to refresh and the balance card's "Retry"; `refreshing` holds until it returns.
    Q_INVOKABLE void refresh();
    // The remind panel's hint and message to a friend (the name as the record gives it).
    Q_INVOKABLE QString remindHint(const QString &name) const;
    Q_INVOKABLE QString remindMessage(const QString &name, const QString &link) const;

signals:
    void recordChanged();
    void refreshingChanged();

private:
    const Rewards *record() const;

    QPointer<RewardsNotifier> m_rewards;
    QPointer<ProviderScope> m_scope;
    int m_refreshing = 0;
};

} // namespace corvella
