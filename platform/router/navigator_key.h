#pragma once

#include "router/navigator_model.h"
#include "router/route_page.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QVariantList>

namespace corvella {

// Gives services the root navigator and the view that shows it, for dialogs and snack bars above every page.
class NavigatorKey : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::NavigatorModel *navigator READ navigator CONSTANT)
    Q_PROPERTY(QObject *view READ view NOTIFY viewChanged)

public:
    explicit NavigatorKey(NavigatorModel *navigator, QObject *parent = nullptr);

    NavigatorModel *navigator() const { return m_navigator; }
    // The item that shows the navigator, once a view has attached itself; null before that.
    QObject *view() const { return m_view; }
    Q_INVOKABLE void attachView(QObject *view);

signals:
    void viewChanged();

private:
    QPointer<NavigatorModel> m_navigator;
    QPointer<QObject> m_view;
};

} // namespace corvella
