#pragma once

// Waiting in C++ for what a view's JavaScript promise settles with: the kit's prompts and sheets answer with
// promises, and the flows that ask them are coroutines.

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>

#include <QCoroTask>

namespace corvella {

// The value the promise settled with; a value that is not a promise is given as it is. An undefined value
// when the context has gone or the promise never settles before the engine goes.
QCoro::Task<QJSValue> awaitJsPromise(QPointer<QQuickItem> context, QJSValue promise);

// Calls ask (a function answering a boolean, or a promise of one) and waits; anything but true is a no.
QCoro::Task<bool> askThrough(QPointer<QQuickItem> context, QJSValue ask);

} // namespace corvella
