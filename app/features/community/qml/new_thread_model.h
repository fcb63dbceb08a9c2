#pragma once

#include "domain/community/community_drafts.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class CommunityService;

// The new-post form: the types members may post (the route's type when it is one of them, else the first; a
// stored draft's type wins), the title and details kept as a draft on every change until the thread exists,
// the blank check, and the thread made, after which its page takes the form's place.
class NewThreadModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString initialType READ initialType WRITE setInitialType NOTIFY changed)
    Q_PROPERTY(QVariantList types READ types NOTIFY changed)
    Q_PROPERTY(QString type READ type WRITE chooseType NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString details READ details WRITE setDetails NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    static constexpr int kTitleLimit = 160;

    explicit NewThreadModel(QObject *parent = nullptr);
    // Tests hand in their service, member types, owner and drafts; views get the app's.
    void useService(CommunityService &service) { m_service = &service; }
    void useDrafts(CommunityDrafts &drafts) { m_drafts = &drafts; }
    void setMemberTypes(const QStringList &types) { m_types = types; }
    void setOwner(std::optional<QString> owner) { m_owner = std::move(owner); }

    QString initialType() const { return m_initialType; }
    void setInitialType(const QString &type);
    QVariantList types() const;
    QString type() const { return m_type; }
    void chooseType(const QString &type);
    QString hint() const;
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString details() const { return m_details; }
    void setDetails(const QString &details);
    bool submitting() const { return m_submitting; }
    QString errorText() const { return m_error; }

    // Opens the form: the type chosen, then the stored draft restored.
    void open();
    // False (with the error text) when the title or the details are blank; nothing is sent then.
    Q_INVOKABLE bool checkFilled();
    // Makes the thread (after the caller's network check).
    Q_INVOKABLE void submit();
    QCoro::Task<> submitted();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();
    // The thread exists: its page replaces the form.
    void created(const QString &threadId);

private:
    void saveDraft();

    QPointer<QObject> m_guard;
    CommunityService *m_service = nullptr;
    CommunityDrafts *m_drafts = nullptr;
    std::optional<QString> m_owner;
    QStringList m_types;
    QString m_initialType;
    QString m_type;
    QString m_title;
    QString m_details;
    QString m_error;
    bool m_submitting = false;
    bool m_done = false;
    bool m_opened = false;
};

} // namespace corvella
