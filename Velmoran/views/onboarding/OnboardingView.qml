// The guide's window content, 640 × 480: the backdrop, one step's content over the bottom bar,
// and the skip corner. A change of step cross-fades the content and the backdrop, at once under
// reduce motion.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property OnboardingModel model: null
    property AppState appState: null
    property bool reduceMotion: AccessibilityEnvironment.systemReduceMotion

    readonly property int fade: reduceMotion ? 0 : Theme.fadeDuration
    readonly property onboardingBar bar: guide.bar

    objectName: "onboarding-view"
    implicitWidth: 640
    implicitHeight: 480
    color: Theme.windowBackground
    Accessible.role: Accessible.Pane

    OnboardingGuide {
        id: guide
        model: root.model
        onStepChanged: stepArea.show(step)
    }

    Item {
        width: 640
        height: 480

        Rectangle {
            objectName: "onboarding-night"
            anchors.fill: parent
            color: Theme.night
            opacity: root.bar.onInk ? 1 : 0
            Behavior on opacity {
                enabled: root.fade > 0
                NumberAnimation { duration: root.fade; easing.type: Easing.OutQuad }
            }
        }
        Item {
            id: stepArea

            property Item current: null

            function show(step: int) {
                if (current && current.step === step) return
                if (current) current.leave()
                current = stepContent.createObject(stepArea, { step: step, heading: guide.heading })
                current.opacity = 1
            }

            objectName: "onboarding-step-area"
            width: 640
            height: 416
            clip: true
            Component.onCompleted: show(guide.step)
        }
        OnboardingBottomBar {
            y: 416
            width: 640
            height: 64
            guide: guide
            isRequesting: root.model ? root.model.isRequesting : false
        }
        OnboardingQuietButton {
            objectName: "onboarding-skip"
            anchors.top: parent.top
            anchors.topMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 16
            text: "건너뛰기"
            onInk: root.bar.onInk
            opacity: root.bar.skipShown ? (pressed ? 0.7 : 1) : 0
            enabled: root.bar.skipShown
            focusPolicy: root.bar.skipShown ? Qt.StrongFocus : Qt.NoFocus
            Accessible.ignored: !root.bar.skipShown
            onClicked: guide.skip()
        }
    }

    Component {
        id: stepContent

        OnboardingStepContent {
            id: content

            property bool leaving: false

            function leave() {
                leaving = true
                opacity = 0
                if (root.fade > 0) return
                visible = false
                destroy()
            }

            width: 640
            height: 416
            howItems: guide.howItems
            appName: guide.appName
            model: root.model
            appState: root.appState
            reduceMotion: root.reduceMotion
            opacity: 0
            Behavior on opacity {
                enabled: root.fade > 0
                NumberAnimation {
                    duration: root.fade
                    easing.type: Easing.OutQuad
                    onRunningChanged: if (!running && content.leaving) content.destroy()
                }
            }
        }
    }
}
