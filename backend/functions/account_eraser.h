#pragma once

#include <QString>

namespace corvella::backend {

struct BackendContext;

// Removes everything of one user: the rows of every declared table the user owns, the rows of the private
// tables that name the user (or belong to one of the user's rows), the user's stored objects, and last the
// auth user with its sessions and tokens. The tables come from the migrations' declarations, so a table a
// later migration declares is covered without touching this class.
class AccountEraser
{
public:
    explicit AccountEraser(BackendContext *context) : m_context(context) {}
    void erase(const QString &userId);

private:
    // The objects' rows go inside the transaction; their bytes are removed only once it has committed.
    QList<QPair<QString, QString>> removeObjectRows(const QString &userId);
    void removeRowsOwnedThrough(const QString &userId);
    void removeOwnedRows(const QString &userId);
    void removePrivateRows(const QString &userId);

    BackendContext *m_context;
};

} // namespace corvella::backend
