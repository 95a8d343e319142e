// What the floating input window needs of the application state and of its own input
// session, as one small interface: the application state implements it, tests fake it.
#pragma once

#include <QString>
#include <Qt>
#include <functional>

namespace velmoran {

class SpotlightAppHooks {
public:
    virtual ~SpotlightAppHooks() = default;

    // ---- The floating window's input session ----
    // Replaces the session's close function, which its Escape handling calls when nothing
    // else is left to dismiss.
    virtual void setSpotlightOnClose(std::function<void()> onClose) = 0;
    // The session's clear: an empty line, late results dropped.
    virtual void clearSpotlightInput() = 0;
    // Clears, then loads the text: the first line into the field, the others waiting.
    virtual void replaceSpotlightText(const QString& text) = 0;
    // Raises the session's focus token, so the field takes the keyboard.
    virtual void focusSpotlightInput() = 0;
    // The session's Escape handling.
    virtual void spotlightEscapePressed() = 0;

    // ---- The application state ----
    // Greeting for the hour, model availability, calendar access check.
    virtual void prepareSpotlight() = 0;
    // A calendar access request is in flight (its prompt may take the keyboard).
    [[nodiscard]] virtual bool isAccessRequestRunning() const = 0;
    virtual void openSettings(const QString& via) = 0;
    // Opens the floating window's detail card event or selected search result in the
    // calendar program; true when something was opened.
    virtual bool openSpotlightInCalendarApp() = 0;
    // A detail card opened from a search in the floating window is showing.
    [[nodiscard]] virtual bool showsSpotlightSearchDetail() const = 0;
    // The detail card's keys; true when the key was used.
    virtual bool handleDetailKey(quint16 keyCode, const QString& characters,
                                 Qt::KeyboardModifiers modifiers) = 0;
};

}  // namespace velmoran
