import QtQuick
import Corvella.Theme

// A grey bar standing in for a text that is still loading.
Rectangle {
    radius: 4
    color: AppTheme.colors.onSurface
    opacity: 0.1
    Accessible.role: Accessible.StaticText
}
