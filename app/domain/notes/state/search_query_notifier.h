#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

namespace corvella {

// The current search query. The notes list and the command palette write it before they open the search
// screen; the screen empties it when it closes; sign-out starts it over. It lives beside the notes state so
// that a screen can hand its query to the search screen without including it.
class SearchQueryNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE set NOTIFY changed)
public:
    using QObject::QObject;
    QString value() const { return m_value; }
    Q_INVOKABLE void set(const QString &value);

signals:
    void changed();

private:
    QString m_value;
};

extern const Provider<SearchQueryNotifier> searchQueryProvider;

} // namespace corvella
