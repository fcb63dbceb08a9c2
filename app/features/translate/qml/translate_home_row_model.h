#pragma once

#include "translate_home_row_ports.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace corvella {

// The translate row of the home screen: shown only while conversation translate is offered; a tap opens the
// translate screen, first offering the start sheet when a past conversation exists (looked up for at most
// 4 s, else the screen opens at once). Taps are ignored from the first until the screen it opened is closed.
class TranslateHomeRowModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool shown READ shown NOTIFY rowChanged)
    Q_PROPERTY(QString lastLang READ lastLang NOTIFY rowChanged)
    Q_PROPERTY(bool opening READ opening NOTIFY rowChanged)
    Q_PROPERTY(bool voiceOffered READ voiceOffered NOTIFY rowChanged)

public:
    static constexpr int kLatestTimeoutMs = 4000;

    explicit TranslateHomeRowModel(QObject *parent = nullptr);
    ~TranslateHomeRowModel() override;

    void classBegin() override {}
    void componentComplete() override;
    // The ports are not owned and must outlive the model; the app's are made in componentComplete.
    void attachTo(TranslateHomeRowPorts &ports);
    void setLatestTimeoutMs(int ms) { m_latestTimeoutMs = ms; }

    bool shown() const;
    QString lastLang() const { return m_lastLang; }
    bool opening() const { return m_opening; }
    bool voiceOffered() const;

    Q_INVOKABLE void open();
    // The start sheet's answer; chosen false when it was dismissed.
    Q_INVOKABLE void answerStart(bool chosen, const QString &sessionId, bool voice);
    // The router moved: once the translate screen opened by a tap is gone, taps count again.
    Q_INVOKABLE void locationMoved();

    // "/translate" with the query of a start choice: "session=<id>" (only a UUID-shaped id, percent-encoded)
    // and "voice=1", joined by "&".
    static QString routeFor(const std::optional<QString> &sessionId, bool voice);

signals:
    void rowChanged();
    // The view shows the start sheet with the latest conversation's row and answers with answerStart.
    void startWanted(const QVariantMap &latest);

private:
    QCoro::Task<> fetchLatest(quint64 ticket);
    void latestArrived(quint64 ticket, const std::optional<TranslateSession> &latest);
    void openRoute(const QString &route);
    void finish();

    std::unique_ptr<TranslateHomeRowPorts> m_ownPorts;
    TranslateHomeRowPorts *m_ports = nullptr;
    QString m_lastLang = QStringLiteral("th");
    bool m_opening = false;
    bool m_waitingLatest = false;
    bool m_screenOpen = false;
    bool m_askingStart = false;
    quint64 m_ticket = 0;
    int m_latestTimeoutMs = kLatestTimeoutMs;
};

} // namespace corvella
