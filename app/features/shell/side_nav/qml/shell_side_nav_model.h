#pragma once

#include "features/shell/side_nav/side_nav_actions.h"
#include "features/shell/side_nav/side_nav_rows.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>

#include <memory>

namespace corvella {

class ProviderScope;

// What the sidebar shows and what its taps do. The shell sets the branch, the side page's place, the rail
// flag and the window width; the rows follow the configuration, the folders and their counts, the notes view,
// the to-dos and the profile, and are built again when the app language changes.
class ShellSideNavModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int currentBranch MEMBER m_branch WRITE setCurrentBranch NOTIFY inputsChanged)
    Q_PROPERTY(QString place MEMBER m_place WRITE setPlace NOTIFY inputsChanged)
    Q_PROPERTY(double windowWidth MEMBER m_windowWidth WRITE setWindowWidth NOTIFY inputsChanged)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(QVariantList railEntries READ railEntries NOTIFY changed)
    Q_PROPERTY(QVariantList captureEntries READ captureEntries NOTIFY changed)
    Q_PROPERTY(QString accountName READ accountName NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool accountSelected READ accountSelected NOTIFY changed)
    Q_PROPERTY(bool communityIsTab READ communityIsTab NOTIFY changed)

public:
    explicit ShellSideNavModel(QObject *parent = nullptr);
    ~ShellSideNavModel() override;

    void classBegin() override {}
    void componentComplete() override;

    void setCurrentBranch(int branch);
    void setPlace(const QString &place);
    void setWindowWidth(double width);

    QVariantList entries() const;
    QVariantList railEntries() const;
    QVariantList captureEntries() const;
    QString accountName() const;
    QString avatarUrl() const;
    bool accountSelected() const;
    bool communityIsTab() const;

    Q_INVOKABLE void activate(const QString &action);
    Q_INVOKABLE void openSettings();
    // The avatar: the account settings, beside their list where the settings use two panes.
    Q_INVOKABLE void openAccount();
    Q_INVOKABLE void runCapture(const QString &value);
    Q_INVOKABLE void newFolder();

signals:
    void inputsChanged();
    void changed();

private:
    SideNavInputs inputs() const;
    void attach(ProviderScope &scope);

    struct Sources;
    std::unique_ptr<Sources> m_sources;
    std::unique_ptr<SideNavActions> m_actions;
    int m_branch = 0;
    QString m_place = QStringLiteral("none");
    double m_windowWidth = 0;
};

} // namespace corvella
