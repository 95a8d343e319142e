// The guide's bottom bar: back at the leading end, the secondary and primary buttons at the
// trailing end, the progress in the middle. It only follows the guide's reading of the model.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property OnboardingGuide guide
    required property bool isRequesting

    readonly property onboardingBar bar: guide.bar

    Connections {
        target: root.guide
        function onFocusRequested(target: int) {
            if (target === OnboardingKinds.Focus.Primary) primary.forceActiveFocus(Qt.OtherFocusReason)
            else if (target === OnboardingKinds.Focus.Secondary) secondary.forceActiveFocus(Qt.OtherFocusReason)
            else if (primary.activeFocus || secondary.activeFocus) root.forceActiveFocus()
        }
    }

    OnboardingQuietButton {
        id: back
        objectName: "onboarding-back"
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        text: "이전"
        onInk: root.bar.onInk
        visible: root.bar.backShown
        focusPolicy: Qt.NoFocus
        onClicked: root.guide.back()
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        OnboardingQuietButton {
            id: secondary
            objectName: root.bar.secondaryId
            text: root.bar.secondaryTitle
            onInk: root.bar.onInk
            opacity: root.bar.secondaryShown ? (pressed ? 0.7 : 1) : 0
            enabled: root.bar.secondaryShown
            Accessible.ignored: !root.bar.secondaryShown
            onClicked: root.guide.secondary()
        }
        OnboardingPrimaryButton {
            id: primary
            objectName: root.bar.primaryId
            text: root.bar.primaryTitle
            onInk: root.bar.onInk
            enabled: !root.isRequesting
            onClicked: root.guide.primary()
        }
    }
    OnboardingProgressView {
        anchors.centerIn: parent
        moons: root.guide.moons
        counter: root.guide.counter
        label: root.guide.progressLabel
        onInk: root.bar.onInk
    }
}
