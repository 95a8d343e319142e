// The application state as the views know it: the one object QML is handed as `appState`, here
// a type of this module so that a view's property names it. The application state, which lives
// above the views, derives from it and hands each family of views its hooks; a bare object (a
// view tested alone) has none.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace velmoran {

class DayListViewHooks;
class DetailViewHooks;
class MenuBarInputHooks;
class QuickFormViewHooks;
class SearchDetailHooks;
class SettingsActions;
struct SettingsSources;
class SpotlightViewHooks;

class AppStateObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("The application state is made once, at launch")

public:
    using QObject::QObject;

    // The hooks of each family of views; all null on a bare object.
    struct ViewHooks {
        MenuBarInputHooks* menuBarInput = nullptr;
        SpotlightViewHooks* spotlight = nullptr;
        DayListViewHooks* dayList = nullptr;
        SearchDetailHooks* searchDetail = nullptr;
        DetailViewHooks* detail = nullptr;
        QuickFormViewHooks* quickForm = nullptr;
        const SettingsSources* settings = nullptr;  // what the settings views read
        SettingsActions* settingsActions = nullptr;
    };
    [[nodiscard]] virtual const ViewHooks& viewHooks() const {
        static const ViewHooks none;
        return none;
    }
};

}  // namespace velmoran
