#pragma once

#include "update_card_content.h"
#include "core/providers/scope_attached_object.h"

#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

namespace corvella {

class AppUpdateNotifier;
class AppUpdater;
class MacUpdater;
class RecordingStateNotifier;

// The C++ side of the update card, the rail's update button and the status block: it follows the update
// record, the host updater's phase and whether a recording runs, and says what each view shows in the view's
// language. Without a provider scope it shows nothing, unless a preview record is given.
class AppUpdateViewsModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    // The card and the rail button: a record that offers an update.
    Q_PROPERTY(bool offered READ offered NOTIFY changed)
    Q_PROPERTY(int row READ row NOTIFY changed)
    Q_PROPERTY(int badge READ badge NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString secondLine READ secondLine NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool showLink READ showLink NOTIFY changed)
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY changed)
    Q_PROPERTY(bool urgent READ urgent NOTIFY changed)
    Q_PROPERTY(int railBadge READ railBadge NOTIFY changed)
    Q_PROPERTY(QString railTooltip READ railTooltip NOTIFY changed)
    // The status block: a record with an installed version.
    Q_PROPERTY(bool statusShown READ statusShown NOTIFY changed)
    Q_PROPERTY(bool upToDate READ upToDate NOTIFY changed)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)

public:
    explicit AppUpdateViewsModel(QObject *parent = nullptr);

    QString language() const { return m_language.code; }
    void setLanguage(const QString &language);
    bool offered() const;
    int row() const { return int(m_content.row); }
    int badge() const { return int(m_content.badge); }
    QString title() const { return m_content.title; }
    QString secondLine() const { return m_content.secondLine; }
    QString buttonText() const { return m_content.button; }
    bool showLink() const { return m_content.link; }
    bool showProgress() const { return m_content.progress; }
    bool urgent() const { return m_content.urgent; }
    int railBadge() const { return m_content.urgent ? UpdateBadge::Refresh : UpdateBadge::Up; }
    QString railTooltip() const;
    bool statusShown() const { return m_info && !m_info->installedVersion.isEmpty(); }
    bool upToDate() const { return !m_info || !m_info->hasUpdate(); }
    QString statusTitle() const;
    QString statusLine() const;

    // A record to show where there is no scope (the screen renderer, view tests): "state" (wire text), "latest",
    // "installed", "asksFrom" (ISO date), "phase" ("downloading", "ready") and "recording".
    Q_INVOKABLE void preview(const QVariantMap &record);
    // The card's and the status block's button: starts the update (the host's updater first, else the link).
    Q_INVOKABLE void startUpdate();

signals:
    void changed();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void follow();
    void rebuild();
    QCoro::Task<> runUpdate(AppUpdateInfo info);

    QPointer<AppUpdateNotifier> m_updates;
    QPointer<RecordingStateNotifier> m_recording;
    AppUpdater *m_updater = nullptr;
    QPointer<MacUpdater> m_macUpdater;
    UpdateTextLanguage m_language;
    std::optional<AppUpdateInfo> m_info;
    MacUpdaterPhase m_phase = MacUpdaterPhase::idle;
    bool m_recordingNow = false;
    UpdateCardContent m_content;
};

} // namespace corvella
