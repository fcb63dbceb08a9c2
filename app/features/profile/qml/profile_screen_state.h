#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace corvella {

class CurrentUserNotifier;
class ProfileNotifier;

// The profile page: the name field's text against the saved name, the save and the photo change. The field
// is filled once per visit, from the first profile there is; later profile changes leave what was typed.
class ProfileScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString nameText READ nameText WRITE setNameText NOTIFY changed)
    Q_PROPERTY(bool seeded READ seeded NOTIFY changed)
    Q_PROPERTY(bool dirty READ dirty NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool nameMissing READ nameMissing NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    Q_PROPERTY(QString shownName READ shownName NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(int maxNameLength READ maxNameLength CONSTANT)

public:
    explicit ProfileScreenState(QObject *parent = nullptr);
    ~ProfileScreenState() override;

    // Tests and galleries: the page over this notifier instead of the app's.
    void attach(ProfileNotifier *profiles, CurrentUserNotifier *user);
    void classBegin() override {}
    void componentComplete() override;

    QString nameText() const { return m_nameText; }
    void setNameText(const QString &text);
    bool seeded() const { return m_seeded; }
    bool dirty() const;
    bool canSave() const;
    // Seeded, dirty and nothing but white space: the field says a name is needed.
    bool nameMissing() const;
    bool saving() const { return m_saving; }
    bool uploading() const { return m_uploading; }
    QString shownName() const;
    QString email() const;
    QString avatarUrl() const;
    int maxNameLength() const;

    // Return in the field and the Save button: saves a dirty, non-empty name once at a time.
    Q_INVOKABLE void save();
    // A tap on the photo; ignored while a change runs.
    Q_INVOKABLE void pickAvatar();

signals:
    void changed();
    // The field is filled from the profile (once per visit).
    void seededWith(const QString &text);
    void saved();
    void failed(const QString &message);

private:
    void seedFromProfile();
    std::optional<QString> savedName() const;

    QPointer<ProfileNotifier> m_profiles;
    QPointer<CurrentUserNotifier> m_user;
    QString m_nameText;
    bool m_seeded = false;
    bool m_saving = false;
    bool m_uploading = false;
};

} // namespace corvella
