#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvella {

class Note;

// The notes the new-conversation sheet offers: transcribed notes whose title ("Untitled" when blank) holds
// the search, in list order, each with whether it is ticked.
class NewChatNoteListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NoteIdRole = Qt::UserRole + 1, TitleRole, LineRole, TickedRole };
    struct Row
    {
        QString id;
        QString title;
        QString line;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);
    void setTicked(const QStringList &ticked);
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
    QStringList m_ticked;
};

// The rows a picker shows of the loaded notes for a search.
QList<NewChatNoteListModel::Row> newChatEligibleNotes(const QList<Note> &notes, const QString &search);

} // namespace corvella
