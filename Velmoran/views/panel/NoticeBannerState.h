// What the panel's two notice banners read and do: the event writer's failure banner with the
// links it offers, and the steps behind the banners' buttons. The banners own no model; this
// object reaches the writer, the access state and the external actions it is given. Made by the
// application over them, the one exception AppViewState.h names.
//
//     writeFailureLinks(banner)   // {settings: an unauthorized result, calendarApp: a day to open}
//     banners.closeWriterBanner() // the writer's banner goes away
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "services/ExternalOpener.h"
#include "views/AppViewState.h"
#include "writing/EventWriter.h"

namespace velmoran {

class AccessState;
class Announcer;
class ExternalActions;

// What the panel's notice and the card whose button asked say when no calendar program was found.
[[nodiscard]] QString calendarAppMissingText();

// The writer's failure banner as its view shows it; not set, with an empty message and no
// link, without a banner.
struct ShownWriterBanner {
    Q_GADGET
    QML_VALUE_TYPE(shownWriterBanner)
    /// A banner is set.
    Q_PROPERTY(bool isSet MEMBER isSet)
    /// What the banner says; empty without a banner.
    Q_PROPERTY(QString message MEMBER message)
    /// The calendar privacy settings' link shows.
    Q_PROPERTY(bool showsSettings MEMBER showsSettings)
    /// The calendar program's link shows.
    Q_PROPERTY(bool showsCalendarApp MEMBER showsCalendarApp)
    /// The day the calendar program's link opens; invalid without that link.
    Q_PROPERTY(QDateTime day MEMBER day)

public:
    bool isSet = false;
    QString message;
    bool showsSettings = false;
    bool showsCalendarApp = false;
    QDateTime day;
};

// The links the write-failure banner offers beside its text.
struct WriteFailureLinks {
    bool settings = false;     // the calendar privacy settings: the write was not authorized
    bool calendarApp = false;  // the calendar program at the banner's day
    bool operator==(const WriteFailureLinks&) const = default;
};
// No links without a banner; the settings link for an `unauthorized` result; the calendar
// program's link for a change only it can make, when the banner names its day.
[[nodiscard]] WriteFailureLinks writeFailureLinks(const std::optional<EventWriter::Banner>& banner);

class NoticeBannerState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The panel makes the banners' state")
    /// The writer's failure banner as its view shows it.
    Q_PROPERTY(
        velmoran::ShownWriterBanner writerBanner READ writerBanner NOTIFY writerBannerChanged)
    /// What the calendar program's notice says.
    Q_PROPERTY(QString calendarAppText READ calendarAppText CONSTANT)

public:
    // Everything given outlives the object.
    struct Services {
        EventWriter& writer;
        AccessState& access;
        ExternalActions& actions;  // its closePanel, when set, goes before a settings page
        Announcer& announcer;
        // The application state's opening of the calendar program at a day, with its `via`.
        std::function<void(const QDateTime& day, const QString& via)> openCalendarApp;
        // Shows a privacy page of the desktop's settings.
        std::function<void(PrivacyPane pane)> openPrivacySettings =
            &SystemExternalOpener::openPrivacySettings;
    };

    explicit NoticeBannerState(Services services, QObject* parent = nullptr);

    [[nodiscard]] ShownWriterBanner writerBanner() const;
    [[nodiscard]] static QString calendarAppText();

    // ---- the automation notice ----
    // Closes the panel when it can, then opens the automation privacy page; the notice stays.
    Q_INVOKABLE void openAutomationSettings();
    // Hides the notice for good (stored), until a new failure raises it.
    Q_INVOKABLE void closeAutomationNotice();

    // ---- the calendar program's notice ----
    // Hides the notice until an open finds no program again.
    Q_INVOKABLE void closeCalendarAppNotice();

    // ---- the write-failure banner ----
    // Closes the panel when it can, then opens the calendar privacy page.
    Q_INVOKABLE void openCalendarSettings();
    // Opens the calendar program at `day`, from the banner, which stays.
    Q_INVOKABLE void openCalendarApp(const QDateTime& day);
    Q_INVOKABLE void closeWriterBanner();
    // Speaks the banner's message at high priority, as it comes on screen.
    Q_INVOKABLE void announceWriterBanner(const QString& message);

Q_SIGNALS:
    void writerBannerChanged();

private:
    // Its services come with its constructor.
    void attach(AppStateObject* /*app*/) override {}
    void follow() override;
    void refresh() override { Q_EMIT writerBannerChanged(); }
    void openPrivacyPage(PrivacyPane pane);

    Services services_;
};

}  // namespace velmoran
