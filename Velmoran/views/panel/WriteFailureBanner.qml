// The event writer's failure banner: why a move or delete did not happen, with the settings
// link when the calendars may not be written and the calendar program's link when only it can
// make the change. Its message is spoken once, at high priority, as it comes on screen.
import QtQuick
import Velmoran.Views

NoticeBanner {
    id: root

    /// The banners' state.
    required property NoticeBannerState banners
    /// The writer's banner, read once per change for everything the view shows.
    readonly property shownWriterBanner banner: banners.writerBanner

    objectName: "write-failure-banner"
    textID: "write-failure-text"
    text: banner.message ?? ""
    Component.onCompleted: if (banner.isSet) banners.announceWriterBanner(banner.message)

    NoticeLinkButton {
        objectName: "write-failure-open-settings"
        visible: root.banner.showsSettings === true
        text: "시스템 설정 열기"
        onClicked: root.banners.openCalendarSettings()
    }
    NoticeLinkButton {
        objectName: "write-failure-open-calendar"
        visible: root.banner.showsCalendarApp === true
        text: "캘린더 앱에서 열기"
        onClicked: root.banners.openCalendarApp(root.banner.day)
    }
    NoticeCloseButton {
        objectName: "write-failure-close"
        anchors.verticalCenter: parent.verticalCenter
        onClicked: root.banners.closeWriterBanner()
    }
}
