#pragma once

#include "core/session/session_providers.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// The shared session providers for views: `Session.currentUser.userId`, `Session.isGuest.value`,
// `Session.sessionExpired.value`, `Session.activeNoteId.open(id)`, `Session.bottomSheetCount.value`. Each is
// read from the app's provider scope on first use; the user and guest providers are null while no backend
// client can be made (a view shown without one).
class SessionSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Session)
    QML_SINGLETON
    Q_PROPERTY(corvella::CurrentUserNotifier *currentUser READ currentUser CONSTANT)
    Q_PROPERTY(corvella::IsGuestNotifier *isGuest READ isGuest CONSTANT)
    Q_PROPERTY(corvella::SessionExpiredNotifier *sessionExpired READ sessionExpired CONSTANT)
    Q_PROPERTY(corvella::ActiveNoteIdNotifier *activeNoteId READ activeNoteId CONSTANT)
    Q_PROPERTY(corvella::BottomSheetCountNotifier *bottomSheetCount READ bottomSheetCount CONSTANT)

public:
    explicit SessionSingleton(ProviderScope *scope, QObject *parent = nullptr);
    static SessionSingleton *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    CurrentUserNotifier *currentUser() const;
    IsGuestNotifier *isGuest() const;
    SessionExpiredNotifier *sessionExpired() const;
    ActiveNoteIdNotifier *activeNoteId() const;
    BottomSheetCountNotifier *bottomSheetCount() const;

private:
    template<class T>
    T *readOrNull(const Provider<T> &provider) const;

    QPointer<ProviderScope> m_scope;
};

// The notifiers' types as QML sees them through Session.
struct CurrentUserNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::CurrentUserNotifier)
    QML_ANONYMOUS
};
struct IsGuestNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::IsGuestNotifier)
    QML_ANONYMOUS
};
struct SessionExpiredNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::SessionExpiredNotifier)
    QML_ANONYMOUS
};
struct ActiveNoteIdNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::ActiveNoteIdNotifier)
    QML_ANONYMOUS
};
struct BottomSheetCountNotifierForeign
{
    Q_GADGET
    QML_FOREIGN(corvella::BottomSheetCountNotifier)
    QML_ANONYMOUS
};

} // namespace corvella
