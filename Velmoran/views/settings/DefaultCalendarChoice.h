// The default-calendar pop-up's content over the application state: the writable calendars
// as its entries and the stored default as its selection, both kept up to date; a pick goes
// to the settings model. The calendars page and the guide's calendar step each make one.
//
//     DefaultCalendarChoice { id: choice; appState: root.appState; dark: Theme.dark }
//     choice.choose("")   // the system default
#pragma once

#include <QtQml/qqmlregistration.h>

#include "views/AppViewState.h"
#include "views/settings/DefaultCalendarPopupModel.h"

namespace velmoran {

class ScheduleModel;
class SettingsModel;

class DefaultCalendarChoice : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    /// The dots are drawn for the dark appearance.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    /// The pop-up's menu.
    Q_PROPERTY(velmoran::DefaultCalendarPopupModel* entries READ entries CONSTANT)
    /// The id the pop-up shows as selected; "" for the system default.
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY selectedIDChanged)

public:
    explicit DefaultCalendarChoice(QObject* parent = nullptr);

    [[nodiscard]] bool dark() const { return dark_; }
    void setDark(bool dark);
    [[nodiscard]] DefaultCalendarPopupModel* entries() { return &entries_; }
    [[nodiscard]] QString selectedID() const { return selectedID_; }

    // A pick: "" stores no default calendar, any other id that calendar.
    Q_INVOKABLE void choose(const QString& id);

Q_SIGNALS:
    void darkChanged();
    void selectedIDChanged();

private:
    void attach(AppStateObject* app) override;
    void follow() override;
    void refresh() override;

    // The models it reads; read only while the state lives.
    SettingsModel* settings_ = nullptr;
    ScheduleModel* schedule_ = nullptr;
    bool dark_ = false;
    DefaultCalendarPopupModel entries_;
    QString selectedID_;
};

}  // namespace velmoran
