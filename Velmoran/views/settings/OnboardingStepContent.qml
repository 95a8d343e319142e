// One step of the guide: its picture or cards in the top 250 points, its heading under them.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property int step
    required property onboardingHeading heading
    required property var howItems
    required property string appName

    objectName: "onboarding-step-" + step

    Item {
        id: picture
        width: 640
        height: 250

        OnboardingWelcomeArt {
            anchors.fill: parent
            appName: root.appName
            visible: root.step === 1
        }
        OnboardingHowList {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            visible: root.step === 2
            items: root.howItems
        }
        // The personal-choice card and the calendar cards take these places when the
        // settings window's cards arrive.
        Item {
            objectName: "onboarding-yours-card"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: 420
            height: 170
            visible: root.step === 3
        }
        Item {
            objectName: "onboarding-calendar-cards"
            anchors.fill: parent
            visible: root.step === 4
        }
    }
    OnboardingHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        y: picture.height + 8
        width: 440
        texts: root.heading
    }
}
