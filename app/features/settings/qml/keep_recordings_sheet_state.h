#pragma once

#include "features/settings/qml/retention_services.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace corvella {

// The keep-recordings sheet: one row per offered value, the pick with its confirmation when audio would go
// sooner, the save, and the notice. The notice goes to `noticeTarget` (its showNotice(text)), the page that
// opened the sheet: after a success, and after a failure only once the sheet has closed (an open sheet shows
// its own error line instead).
class KeepRecordingsSheetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY rowsChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY rowsChanged)
    Q_PROPERTY(QObject *noticeTarget READ noticeTarget WRITE setNoticeTarget NOTIFY noticeTargetChanged)

public:
    explicit KeepRecordingsSheetState(QObject *parent = nullptr);
    ~KeepRecordingsSheetState() override;

    void setServices(std::shared_ptr<RetentionServices> services);
    void classBegin() override {}
    void componentComplete() override;

    // Each row: value, label, subtitle, danger, badge, selected, savingHere.
    QVariantList rows() const;
    bool saving() const { return m_savingValue.has_value(); }
    bool failed() const { return m_failed; }
    QObject *noticeTarget() const { return m_noticeTarget; }
    void setNoticeTarget(QObject *target);

    Q_INVOKABLE void pick(qint64 value);
    // The answer to confirmRequested: true for "Delete audio".
    Q_INVOKABLE void answerConfirm(bool confirmed);
    // The sheet left the screen.
    Q_INVOKABLE void dismissed();
    // The profile or the configuration changed.
    Q_INVOKABLE void refresh() { emit rowsChanged(); }

signals:
    void rowsChanged();
    void noticeTargetChanged();
    void confirmRequested(const QString &title, const QString &message, const QString &confirmLabel);
    void confirmAnswered(bool confirmed);
    void closeRequested(qint64 value);

private:
    friend QCoro::Task<> runRetentionPick(QPointer<KeepRecordingsSheetState> sheet, qint64 value);
    static void sendNotice(QPointer<QObject> target, const QString &text);

    std::shared_ptr<RetentionServices> m_services;
    QPointer<QObject> m_noticeTarget;
    std::optional<qint64> m_savingValue;
    bool m_failed = false;
    bool m_shown = true;
    bool m_confirming = false;
};

} // namespace corvella
