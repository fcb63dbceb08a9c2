#pragma once

#include "core/services/app_config.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <QCoroTask>

namespace corvella {

class AppLocaleNotifier;
class AppUpdateNotifier;
class CurrentUserNotifier;
class NetworkStatusNotifier;
class Preferences;
class ProfileNotifier;
class RewardsNotifier;
class TextScaleNotifier;
class ThemeNotifier;

// What the settings list shows besides its fixed rows. The notifiers are watched; the configuration and the
// package are read once, when the list is built.
struct MoreListSources
{
    QPointer<ProfileNotifier> profiles;
    QPointer<CurrentUserNotifier> user;
    QPointer<RewardsNotifier> rewards;
    QPointer<AppUpdateNotifier> update;
    QPointer<ThemeNotifier> theme;
    QPointer<TextScaleNotifier> textScale;
    QPointer<AppLocaleNotifier> locale;
    QPointer<NetworkStatusNotifier> network;
    Preferences *preferences = nullptr;
    AppConfig config;
    QString packageIdentifier;
    QString version;
    QString buildNumber;
};

// The settings list ("More" alone, "Settings" as the left pane of the settings frame). `selectedRow` names the
// row whose page is open beside it, empty when the list stands alone; the remembered scroll offset is shared by
// every list in the pane and never used by one standing alone.
class MoreListState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString selectedRow READ selectedRow WRITE setSelectedRow NOTIFY selectedRowChanged)
    Q_PROPERTY(QString title READ title NOTIFY selectedRowChanged)
    Q_PROPERTY(QString deviceSectionTitle READ deviceSectionTitle NOTIFY selectedRowChanged)
    Q_PROPERTY(QString accountTitle READ accountTitle NOTIFY accountChanged)
    Q_PROPERTY(QString avatarName READ avatarName NOTIFY accountChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY accountChanged)
    Q_PROPERTY(bool dictationShown READ dictationShown NOTIFY rowsChanged)
    Q_PROPERTY(bool learnShown READ learnShown NOTIFY rowsChanged)
    Q_PROPERTY(bool communityShown READ communityShown NOTIFY rowsChanged)
    Q_PROPERTY(QString rewardsSubtitle READ rewardsSubtitle NOTIFY rewardsChanged)
    Q_PROPERTY(QString updateSubtitle READ updateSubtitle NOTIFY updateChanged)
    Q_PROPERTY(bool updateBadge READ updateBadge NOTIFY updateChanged)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY preferencesChanged)
    Q_PROPERTY(QString textScale READ textScale NOTIFY preferencesChanged)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY preferencesChanged)
    Q_PROPERTY(QStringList textScaleLabels READ textScaleLabels NOTIFY preferencesChanged)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY rowsChanged)
    Q_PROPERTY(bool tourOpened READ tourOpened NOTIFY tourChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    explicit MoreListState(QObject *parent = nullptr);
    ~MoreListState() override;

    // Tests and galleries: the list over these instead of the app's.
    void attach(MoreListSources sources);
    void classBegin() override {}
    void componentComplete() override;

    QString selectedRow() const { return m_selectedRow; }
    void setSelectedRow(const QString &row);
    QString title() const;
    QString deviceSectionTitle() const;
    QString accountTitle() const;
    QString avatarName() const;
    QString avatarUrl() const;
    bool dictationShown() const;
    bool learnShown() const;
    bool communityShown() const;
    QString rewardsSubtitle() const;
    QString updateSubtitle() const;
    bool updateBadge() const;
    QString themeMode() const;
    QString textScale() const;
    QString languageCode() const;
    QStringList textScaleLabels() const;
    QString versionLine() const;
    bool tourOpened() const { return m_tourOpened; }
    bool refreshing() const { return m_refreshing; }

    Q_INVOKABLE void chooseTheme(const QString &mode);
    Q_INVOKABLE void chooseTextScale(const QString &option);
    Q_INVOKABLE void chooseLanguage(const QString &code);
    // The tour was opened from its row and has closed: its badge goes without reading the preference again.
    Q_INVOKABLE void tourClosed();
    // Where a list starts: the remembered offset inside the pane, the top when alone.
    Q_INVOKABLE double startOffset() const;
    // Every scroll of a list in the pane; a list standing alone leaves the remembered offset alone.
    Q_INVOKABLE void saveOffset(double offset);
    // Pull to refresh. False while offline (nothing is asked); refreshFinished follows a true answer.
    Q_INVOKABLE bool refresh();
    // The help page and the two legal pages: "help", "privacy" or "terms". False when nothing opened.
    Q_INVOKABLE bool openWebPage(const QString &page);
    // Copies the version line as shown.
    Q_INVOKABLE void copyVersionLine();
    Q_INVOKABLE void showRecordingTips(QQuickItem *context);

    // The remembered offset of the pane (tests).
    static double paneScrollOffset();
    static void resetPaneScrollOffset();

signals:
    void selectedRowChanged();
    void accountChanged();
    void rowsChanged();
    void rewardsChanged();
    void updateChanged();
    void preferencesChanged();
    void tourChanged();
    void refreshingChanged();
    void refreshFinished();

private:
    void connectSources();
    void readTour();
    bool hasProfile() const;
    QCoro::Task<> runRefresh(bool withRewards);

    MoreListSources m_sources;
    QString m_selectedRow;
    // True until the stored answer is known, so that no badge flashes up.
    bool m_tourOpened = true;
    bool m_refreshing = false;
    bool m_attached = false;
};

} // namespace corvella
