import QtQuick
import Corvella.Notifications

// The banner as the notification preferences page shows it: also while the permission can still be asked
// for, flush with the page's column.
PushPermissionBanner {
    alsoWhenAskable: true
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0
}
