// One step of the guide: its picture or cards in the top 250 points, its heading under them.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property int step
    required property onboardingHeading heading
    required property var howItems
    required property string appName
    required property OnboardingModel model
    required property AppState appState
    required property bool reduceMotion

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
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            active: root.step === 3
            sourceComponent: OnboardingYoursCard { appState: root.appState }
        }
        Loader {
            anchors.fill: parent
            active: root.step === 4
            sourceComponent: OnboardingCalendarCards {
                model: root.model
                appState: root.appState
                reduceMotion: root.reduceMotion
            }
        }
    }
    OnboardingHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        y: picture.height + 8
        width: 440
        texts: root.heading
    }
}
