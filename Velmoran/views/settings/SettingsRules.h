// The settings views' rules and texts: what the sidebar reads out, which picture choice an arrow
// reaches, the shades of the month-style picture and the login row's texts. Free functions,
// so the views only place and draw.
//
//     sidebarRowLabel(u"캘린더"_s, 7, 3)                   // "캘린더, 7개 중 3번째"
//     previewChoiceTarget({"system", "light"}, "light", 1)  // none: no wrap at the end
//     densityFillOpacity(4, false)                          // 0.396
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "desktopsettings/DesktopPreferences.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

class Theme;

// A sidebar row as assistive technology reads it: the title alone when `count` is below 1.
QString sidebarRowLabel(const QString& title, int count, int position);

// The index an arrow step moves a picture choice to; none when the selection is not among
// `values` or the step leaves the list.
std::optional<int> previewChoiceTarget(const QStringList& values, const QString& selection,
                                       int step);

// A picture choice as assistive technology reads it: "다크, 선택됨" or "다크, 선택 안 됨".
QString previewChoiceLabel(const QString& label, bool selected);

// The month-style picture's density cells, by level (0 and up): the shade, and the opacity of
// the accent fill over the cell (2.2 times the shade).
double densityShade(int level, bool dark);
double densityFillOpacity(int level, bool dark);
// The fixed levels of the density picture's 3 × 6 cells, by row and column.
int densityPictureLevel(int row, int column);

// The desktop's own colour scheme is dark, whatever the app chose for itself.
bool isSystemDarkAppearance(const platform::DesktopPreferences& desktop);

// Puts on the theme what the views draw in: the app's own appearance from its setting over the
// desktop's preferences, and the desktop's own dark, in which the tray icon options show.
void applyAppearanceToTheme(Theme& theme, AppearanceSetting setting,
                            const platform::DesktopPreferences& desktop);

// The login row's footnote and approval notice, naming the app.
QString loginItemFootnote(const QString& appName);
QString loginItemApprovalNotice(const QString& appName);
// Said under a button into the desktop's settings that found no program or page to open.
QString settingsUnopenedNotice();

// The rules above that the picture choices ask for while the user acts, as a QML singleton.
class SettingsViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The index an arrow step moves to; −1 for none.
    Q_INVOKABLE int choiceTarget(const QStringList& values, const QString& selection,
                                 int step) const;
    Q_INVOKABLE QString choiceLabel(const QString& label, bool selected) const;
};

}  // namespace velmoran
