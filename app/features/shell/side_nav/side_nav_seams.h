#pragma once

#include "core/state/request_counter.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// What the sidebar shows of areas that are not built yet. Each default does nothing or holds nothing; the
// area's own work replaces it and tests override it.

// The number of open to-dos; 0 until the to-dos are loaded.
class OpenTodoCountNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    int value() const { return m_value; }
    void set(int value);

signals:
    void changed();

private:
    int m_value = 0;
};

// The signed-in user's profile as the sidebar shows it: none until a profile is loaded.
class SideNavProfileNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<QString> &displayName() const { return m_displayName; }
    const QString &avatarUrl() const { return m_avatarUrl; }
    void set(std::optional<QString> displayName, QString avatarUrl);

signals:
    void changed();

private:
    std::optional<QString> m_displayName;
    QString m_avatarUrl;
};

extern const Provider<OpenTodoCountNotifier> openTodoCountProvider;
extern const Provider<SideNavProfileNotifier> sideNavProfileProvider;
// Each bump asks for the folder sheet for a new folder.
extern const Provider<RequestCounter> newFolderSheetRequestProvider;
// Each bump asks for the quick note chooser.
extern const Provider<RequestCounter> quickNoteSheetRequestProvider;

} // namespace corvella
