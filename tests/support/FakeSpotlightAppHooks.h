// The application state and the floating window's session as the floating input window sees
// them: every call recorded as a step, the access request and detail answers set by the test.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "windows/SpotlightAppHooks.h"

namespace velmoran::testsupport {

class FakeSpotlightAppHooks final : public SpotlightAppHooks {
public:
    void setSpotlightOnClose(std::function<void()> close) override { onClose = std::move(close); }
    void clearSpotlightInput() override { steps << QStringLiteral("clear"); }
    void replaceSpotlightText(const QString& text) override {
        steps << QStringLiteral("replace:") + text;
    }
    void focusSpotlightInput() override { steps << QStringLiteral("focus"); }
    void spotlightEscapePressed() override {
        steps << QStringLiteral("escape");
        // Nothing else to dismiss: the session asks its window to close.
        if (onClose) onClose();
    }
    void prepareSpotlight() override { steps << QStringLiteral("prepare"); }
    bool isAccessRequestRunning() const override { return accessRequestRunning; }
    void openSettings(const QString& via) override {
        steps << QStringLiteral("settings:") + via;
        if (onOpenSettings) onOpenSettings();
    }
    bool openSpotlightInCalendarApp() override {
        steps << QStringLiteral("calendarApp");
        return opensInCalendarApp;
    }
    bool showsSpotlightSearchDetail() const override { return showsDetail; }
    bool handleDetailKey(quint16, const QString& characters, Qt::KeyboardModifiers) override {
        steps << QStringLiteral("detailKey:") + characters;
        return true;
    }

    std::function<void()> onClose;
    // What the state's openSettings does beyond recording (closing the floating window).
    std::function<void()> onOpenSettings;
    bool accessRequestRunning = false;
    bool opensInCalendarApp = false;
    bool showsDetail = false;
    QStringList steps;
};

}  // namespace velmoran::testsupport
