#pragma once

#include "core/errors/network_verdict.h"
#include "domain/folders/models/folder.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella {

// What the edit sheet does to the folders, and how it learns the network verdict for its error texts. The
// app wires these to FoldersNotifier and the network status; tests give their own.
struct FolderEditActions
{
    std::function<QCoro::Task<Folder>(QString name, QString color, QString icon)> create;
    std::function<QCoro::Task<>(QString id, QString name, QString color, QString icon)> rename;
    std::function<NetworkStatus()> networkStatus;
};

// The state of the folder edit sheet: a new folder when there is no existing one, else a change of the
// existing folder's name, colour and icon. The name is held as the field shows it; what is saved is the
// trimmed name. One save runs at a time, and while it runs nothing can be changed and the sheet cannot close.
class FolderEditSheetState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool renaming READ renaming CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString color READ color NOTIFY colorChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY saveStateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY saveStateChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY nameChanged)
    // Empty below 60 characters, then "count/80".
    Q_PROPERTY(QString counterText READ counterText NOTIFY nameChanged)
    // The trimmed name, or "New folder" while it is empty.
    Q_PROPERTY(QString previewName READ previewName NOTIFY nameChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY saveLabelChanged)

public:
    static constexpr int kMaxNameCharacters = 80;
    static constexpr int kCounterFromCharacters = 60;

    FolderEditSheetState(std::optional<Folder> existing, FolderEditActions actions, QObject *parent = nullptr);

    // The colour and icon keys in the order the sheet shows them.
    static const QStringList &colorKeys();
    static const QStringList &iconKeys();
    // The field's text after typing or pasting: line breaks dropped, at most 80 characters (user-perceived
    // characters, so a Burmese syllable of several code units counts once).
    static QString acceptName(const QString &typed);
    static int characterCount(const QString &text);
    // 1 to 80 UTF-16 code units after trimming: what the folders table takes.
    static bool isValidName(const QString &text);

    bool renaming() const { return m_existing.has_value(); }
    const std::optional<Folder> &existing() const { return m_existing; }
    QString name() const { return m_name; }
    QString color() const { return m_color; }
    QString icon() const { return m_icon; }
    bool saving() const { return m_saving; }
    QString errorText() const { return m_error; }
    bool valid() const { return isValidName(m_name); }
    QString counterText() const;
    QString previewName() const;
    QString saveLabel() const;

    // Returns the accepted text, which the field shows in place of what was typed.
    Q_INVOKABLE QString setName(const QString &typed);
    Q_INVOKABLE void chooseColor(const QString &key);
    Q_INVOKABLE void chooseIcon(const QString &key);
    // The save button and Return. Does nothing while the name is invalid or a save runs.
    QCoro::Task<> submit();
    Q_INVOKABLE void save();
    // The close button: closes with no result, except while saving.
    Q_INVOKABLE void cancel();
    // The sheet is gone: a save that ends later changes nothing and closes nothing.
    void dispose() { m_disposed = true; }

signals:
    // The name as the field shows it, and what follows from it.
    void nameChanged();
    void colorChanged();
    void iconChanged();
    // A save started or ended, or its error went away.
    void saveStateChanged();
    void saveLabelChanged();
    // The sheet closes with the folder (created, or the existing one as changed) or with nothing.
    void finished(const std::optional<Folder> &result);

private:
    std::optional<Folder> m_existing;
    FolderEditActions m_actions;
    QString m_name;
    QString m_color;
    QString m_icon;
    QString m_error;
    bool m_saving = false;
    bool m_disposed = false;
};

} // namespace corvella
