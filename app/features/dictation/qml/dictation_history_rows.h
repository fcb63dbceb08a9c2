#pragma once

#include "domain/dictation/models/dictation_entry.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QQmlEngine>

#include <optional>

namespace corvella {

// The rows the history list shows: the entries that pass the search, newest first, each with the label of its
// day (the list's sections) and the texts of its row. Only the rows in view are built by the list.
class DictationHistoryRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        KindRole,
        DayLabelRole,
        TimeRole,
        AppRole,
        TagRole,
        LengthRole,
        TextRole,
        MessageRole,
        IconRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The shown entries, grouped by day; `now` names today.
    void setEntries(const QList<DictationEntry> &entries, const QDateTime &now);
    std::optional<DictationEntry> entry(const QString &id) const;

private:
    struct Row
    {
        DictationEntry entry;
        QString dayLabel;
    };
    QList<Row> m_rows;
};

} // namespace corvella
