import QtQuick
import Corvella.NotificationBell

// The sidebar's bell beside the account row: the compact bell with the unread badge.
NotificationBellButton {
    compact: true
}
