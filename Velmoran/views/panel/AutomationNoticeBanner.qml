// The notice that the calendar program could not be opened at a date because the app may not
// drive it. The settings link leaves it up; only its close button, or a later check that
// finds the permission, takes it away.
import QtQuick
import Velmoran.Views

NoticeBanner {
    id: root

    /// The banners' state.
    required property NoticeBannerState banners

    objectName: "notice-banner"
    text: "자동화 권한이 꺼져 있어 캘린더 앱을 그 날짜로 열지 못했어요."

    NoticeLinkButton {
        objectName: "notice-open-settings"
        text: "시스템 설정 열기"
        onClicked: root.banners.openAutomationSettings()
    }
    NoticeCloseButton {
        objectName: "notice-close"
        anchors.verticalCenter: parent.verticalCenter
        onClicked: root.banners.closeAutomationNotice()
    }
}
