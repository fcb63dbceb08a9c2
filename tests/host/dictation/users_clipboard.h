#pragma once

// The user's clipboard before dictation borrows it: a text and an image in one item.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace corvella::test {

inline QByteArray usersImage()
{
    return QByteArray("\x89PNG\r\n\x1a\n-an-image-of-the-user's", 31);
}

inline void putUsersClipboard()
{
    auto *data = new QMimeData;
    data->setText(QStringLiteral("the user's own"));
    data->setData(QStringLiteral("image/png"), usersImage());
    QGuiApplication::clipboard()->setMimeData(data);
}

inline bool clipboardIsTheUsers()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->text() == QStringLiteral("the user's own")
        && data->data(QStringLiteral("image/png")) == usersImage();
}

} // namespace corvella::test
