import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Auth

// The welcome and sign-in screen. Its width picks one of three layouts (wide from 905, tablet from 600,
// phone below); all state lives in the model, so resizing switches layouts at once and keeps it.
Rectangle {
    id: screen
    objectName: "LoginScreen"

    readonly property alias model: loginModel
    readonly property var layout: loginModel.layoutFor(width, height, L10n.languageCode)

    color: AppTheme.colors.pageBackground

    LoginScreenModel {
        id: loginModel
        shown: screen.visible
    }

    // Layouts built so far; after the first, the illustration carries on instead of entering again.
    property int layoutsBuilt: 0

    // A tap anywhere takes the keyboard focus away from whatever holds it.
    TapHandler {
        onTapped: screen.forceActiveFocus()
    }

    Loader {
        id: body
        objectName: "layoutLoader"
        anchors.fill: parent
        sourceComponent: screen.layout.wide ? wideLayout : (screen.layout.tablet ? tabletLayout : phoneLayout)
        onLoaded: screen.layoutsBuilt++
    }

    // Inline components do not see this file's ids: each gets the model from where it is used.
    component Chips: WelcomeFeatureChips {
        property LoginScreenModel m
        selected: m ? m.feature : 0
        progress: m ? m.tourProgress : undefined
        selectAction: index => m.selectFeature(index)
    }

    // The illustration in its long-press area: holding it pauses the tour.
    component Proof: Item {
        id: proofArea
        property LoginScreenModel m
        property real proofScale: 1
        property bool dense: false
        property bool continuing: false
        objectName: "welcome-proof"
        implicitHeight: proof.implicitHeight

        WelcomeProof {
            id: proof
            width: parent.width
            feature: proofArea.m ? proofArea.m.feature : 0
            proofScale: proofArea.proofScale
            dense: proofArea.dense
            continuing: proofArea.continuing
        }
        MouseArea {
            anchors.fill: parent
            pressAndHoldInterval: 500
            property bool holding: false
            onPressAndHold: {
                holding = true
                proofArea.m.proofPressStarted()
            }
            onReleased: if (holding) { holding = false; proofArea.m.proofPressEnded() }
            onCanceled: if (holding) { holding = false; proofArea.m.proofPressCancelled() }
        }
    }

    component LanguageToggle: WelcomeLanguageToggle {
        objectName: "auth-language-pill"
    }

    Component {
        id: wideLayout

        Row {
            objectName: "wideLayout"

            Rectangle {
                objectName: "showcaseCard"
                width: screen.layout.showcaseWidth
                height: parent.height
                color: AppTheme.components.brandPanel

                WelcomeBrandRow {
                    x: 32
                    y: 28
                    size: screen.layout.brandSize
                }

                Flickable {
                    id: showcaseScroll
                    anchors.fill: parent
                    anchors.topMargin: 28 + screen.layout.brandSize + 16
                    contentHeight: Math.max(height, showcase.height + 48)
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Column {
                        id: showcase
                        width: Math.min(screen.layout.showcaseMaxWidth, showcaseScroll.width - 64)
                        x: (showcaseScroll.width - width) / 2
                        y: Math.max(24, (showcaseScroll.height - height) / 2)
                        spacing: screen.layout.chipsGap

                        Chips { width: parent.width; m: loginModel }
                        Proof {
                            m: loginModel
                            continuing: screen.layoutsBuilt > 0
                            width: parent.width
                            proofScale: screen.layout.proofScale
                            dense: screen.layout.proofDense
                        }
                    }
                }
            }

            Item {
                width: parent.width - screen.layout.showcaseWidth
                height: parent.height

                LanguageToggle {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 24
                    z: 1
                }

                Flickable {
                    id: actionsScroll
                    anchors.fill: parent
                    anchors.topMargin: 72
                    contentHeight: Math.max(height, actionsColumn.height + 48)
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Column {
                        id: actionsColumn
                        width: Math.min(screen.layout.actionsMaxWidth, actionsScroll.width - 64)
                        x: (actionsScroll.width - width) / 2
                        y: Math.max(24, (actionsScroll.height - height) / 2 - 36)
                        spacing: screen.layout.promiseGap

                        WelcomePromise {
                            width: parent.width
                            layout: screen.layout
                        }
                        SignInActions {
                            model: loginModel
                            width: parent.width
                            pillHeight: screen.layout.pillHeight
                        }
                    }
                }
            }
        }
    }

    Component {
        id: tabletLayout

        Item {
            objectName: "tabletLayout"

            Item {
                id: header
                x: 24
                y: 20
                width: parent.width - 48
                height: Math.max(brand.height, toggle.height)
                WelcomeBrandRow {
                    id: brand
                    anchors.verticalCenter: parent.verticalCenter
                    size: screen.layout.brandSize
                }
                LanguageToggle {
                    id: toggle
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            Flickable {
                id: tabletScroll
                anchors.fill: parent
                anchors.topMargin: header.y + header.height + 8
                contentHeight: Math.max(height, tabletColumn.height + 48)
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: tabletColumn
                    width: Math.min(screen.layout.showcaseMaxWidth, tabletScroll.width - 48)
                    x: (tabletScroll.width - width) / 2
                    y: Math.max(24, (tabletScroll.height - height) / 2)

                    Chips {
                        m: loginModel
                        width: Math.min(parent.width, contentWidth)
                    }
                    Item { width: 1; height: screen.layout.chipsGap }
                    Proof {
                        m: loginModel
                        continuing: screen.layoutsBuilt > 0
                        width: parent.width
                        proofScale: screen.layout.proofScale
                        dense: screen.layout.proofDense
                    }
                    Item { width: 1; height: screen.layout.proofGap }
                    Column {
                        width: Math.min(screen.layout.actionsMaxWidth, parent.width)
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: screen.layout.promiseGap

                        WelcomePromise {
                            width: parent.width
                            layout: screen.layout
                        }
                        SignInActions {
                            model: loginModel
                            width: parent.width
                            pillHeight: screen.layout.pillHeight
                        }
                    }
                }
            }
        }
    }

    Component {
        id: phoneLayout

        Item {
            objectName: "phoneLayout"

            Flickable {
                id: phoneScroll
                anchors.fill: parent
                anchors.bottomMargin: signInCard.height
                contentHeight: phoneColumn.height + 24
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: phoneColumn
                    x: 18
                    y: 14
                    width: phoneScroll.width - 36

                    Item {
                        width: parent.width
                        height: Math.max(phoneBrand.height, phoneToggle.height)
                        WelcomeBrandRow {
                            id: phoneBrand
                            anchors.verticalCenter: parent.verticalCenter
                            size: screen.layout.brandSize
                        }
                        LanguageToggle {
                            id: phoneToggle
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Item { width: 1; height: screen.layout.headerGap }
                    WelcomePromise {
                        width: parent.width
                        layout: screen.layout
                    }
                    Item { width: 1; height: screen.layout.promiseGap }
                    Chips { width: parent.width; m: loginModel }
                    Item { width: 1; height: screen.layout.chipsGap }
                    Proof {
                        m: loginModel
                        continuing: screen.layoutsBuilt > 0
                        width: parent.width
                        proofScale: screen.layout.proofScale
                        dense: screen.layout.proofDense
                    }
                }
            }

            // The sign-in card stays at the bottom with a soft shadow above it.
            Rectangle {
                id: signInCard
                objectName: "welcome-signin-card"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: phoneActions.implicitHeight + 36
                color: AppTheme.components.cardColor

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.top
                    height: 14
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: AppTheme.components.raisedEdgeShadow }
                    }
                }

                SignInActions {
                            model: loginModel
                    id: phoneActions
                    x: 18
                    y: 18
                    width: parent.width - 36
                    pillHeight: screen.layout.pillHeight
                }
            }
        }
    }

    // The e-mail sheet, while the e-mail path has one open.
    Loader {
        objectName: "emailSheetLoader"
        anchors.fill: parent
        z: 10
        active: loginModel.emailSheet !== null
        sourceComponent: EmailSheet {
            sheet: loginModel.emailSheet
        }
    }
}
