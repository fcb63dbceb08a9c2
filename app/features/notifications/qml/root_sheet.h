#pragma once

#include <QCoroTask>
#include <QUrl>

namespace corvella {

class ProviderScope;

// Opens the QML sheet at the address as a tracked bottom sheet over the root navigator's view (counted as an
// open sheet while it is up, so the shell does not interrupt it) and completes when it closes. Completes at
// once, logged, where there is no view yet or the sheet cannot be made.
QCoro::Task<void> showSheetOnRootNavigator(ProviderScope &scope, QUrl sheet);

} // namespace corvella
