#pragma once

#include "router/route_page.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QVariantList>

namespace corvella {

// The page stack of one navigator, bottom first, as the router decided it. A new stack keeps the rows of
// the pages at the bottom and at the top whose keys are unchanged (their views keep their state and only see
// new page data); the rows between them are removed and the new pages inserted there.
class NavigatorModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(int depth READ depth NOTIFY pagesChanged)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    enum Role {
        PageRole = Qt::UserRole + 1,
        KeyRole,
        // A full page lies above this one, so nothing of it shows.
        CoveredRole,
        OnTopRole,
    };

    explicit NavigatorModel(QString name, QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    const QList<RoutePage> &pageList() const { return m_pages; }
    QVariantList pages() const;
    int depth() const { return int(m_pages.size()); }

    // Emits pagesChanged only when something differs.
    void setPages(QList<RoutePage> pages);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void pagesChanged();

private:
    bool covered(qsizetype row) const;

    QString m_name;
    QList<RoutePage> m_pages;
};

} // namespace corvella
