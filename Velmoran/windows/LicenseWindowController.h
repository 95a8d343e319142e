// The open-source notices window: the notices text, read off the main thread, selectable and
// searchable with a find bar; a fixed two-line message when the file cannot be shown. A read
// that finishes after the window was closed or reloaded is dropped. The window's frame is
// kept in the preferences under its autosave name.
#pragma once

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QString>
#include <QTextDocument>
#include <QThreadPool>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "windows/LicenseContent.h"

class QScreen;

namespace velmoran {
namespace platform {
class UserDefaults;
}

class LicenseWindowController;

// The notices window: Ctrl+W closes it, Ctrl+F opens the find bar, Escape hides the find bar
// or closes the window.
class LicenseWindow : public QQuickWindow {
    Q_OBJECT

public:
    QPointer<LicenseWindowController> controller;

protected:
    bool event(QEvent* event) override;
};

class LicenseWindowController : public QObject {
    Q_OBJECT
    /// The notices text; empty while reading and when unavailable.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    /// The fixed message shows in place of the text.
    Q_PROPERTY(bool unavailable READ unavailable NOTIFY unavailableChanged)
    /// The find bar shows.
    Q_PROPERTY(bool findBarVisible READ findBarVisible NOTIFY findBarVisibleChanged)

public:
    static constexpr QSize contentSize{600, 520};
    static constexpr QSize minimumContentSize{480, 320};

    explicit LicenseWindowController(platform::UserDefaults& defaults, QObject* parent = nullptr);
    ~LicenseWindowController() override;

    // The notices file; by default the resource ":/ThirdPartyNotices.txt".
    std::function<std::optional<QString>()> fileURL;
    // Under this name the frame is kept; none keeps nothing (test runs).
    std::optional<QString> frameAutosaveName = QStringLiteral("VelmoranLicenseWindow");
    // Fills a newly made window with its view, which reads this controller.
    std::function<void(LicenseWindow&)> makeContent;
    std::function<QScreen*()> mainScreen;

    // Shows the window beside `anchor` (the settings window's frame), and reads the file
    // unless the window was already showing.
    void showLicenseWindow(const std::optional<QRect>& anchor, QScreen* anchorScreen = nullptr);
    [[nodiscard]] LicenseWindow* window() const { return window_.get(); }
    [[nodiscard]] bool isVisible() const { return window_ && window_->isVisible(); }
    [[nodiscard]] qint64 loadGeneration() const { return loadGeneration_; }
    // The last read, finished once its result was applied or dropped on the main thread.
    [[nodiscard]] QFuture<void> lastLoad() const { return lastLoad_; }

    [[nodiscard]] const QString& text() const { return text_; }
    [[nodiscard]] bool unavailable() const { return unavailable_; }
    [[nodiscard]] bool findBarVisible() const { return findBarVisible_; }

    // The find command: opens the find bar when the text shows.
    Q_INVOKABLE void showFindBar();
    Q_INVOKABLE void hideFindBar();
    // Escape: hides the find bar, else closes the window.
    Q_INVOKABLE void cancelOperation();
    Q_INVOKABLE void closeWindow();
    // The next match of `query` from `position` (backwards before it), wrapping around, as
    // [start, end]; an empty list when there is none.
    Q_INVOKABLE QVariantList find(const QString& query, int position, bool backward) const;

Q_SIGNALS:
    void textChanged();
    void unavailableChanged();
    void findBarVisibleChanged();
    // The text arrived: the view puts the caret at the start, scrolls to the top and takes
    // the keyboard.
    void textShown();

private:
    void makeWindow(const std::optional<QRect>& anchor, QScreen* anchorScreen);
    void load();
    void apply(const LicenseContent& content);
    void setText(const QString& text);
    void setUnavailable(bool on);
    void saveFrame();

    platform::UserDefaults& defaults_;
    std::unique_ptr<LicenseWindow> window_;
    QString text_;
    bool unavailable_ = false;
    bool findBarVisible_ = false;
    qint64 loadGeneration_ = 0;
    QFuture<void> lastLoad_;
    QTextDocument document_;  // the text, for the find bar
    QThreadPool pool_;
};

}  // namespace velmoran
