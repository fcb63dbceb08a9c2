#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The colours of the folder manager and the move sheet that the shared folder sheet look does not have.
class FolderManagerLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FolderManagerLook(QObject *parent = nullptr) : QObject(parent) {}

    // The delete buttons.
    Q_INVOKABLE static QColor danger(bool dark);
    // The delete dialog's icon, the same in both themes.
    Q_INVOKABLE static QColor deleteDialogIcon();
    // The surface under the row being dragged.
    Q_INVOKABLE static QColor dragSurface(bool dark);
    // The Unfiled row's grey blue.
    Q_INVOKABLE static QColor unfiled(bool dark);
};

} // namespace corvella
