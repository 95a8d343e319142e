// The drawn previews of the settings window: the appearance and month-style pictures of the
// picture choices (96 × 62), and the tray icon on a mock tray (44 × 24). The appearance
// samples and the mock tray take their colours in the appearance they name, whatever the
// app's own; the month styles follow the app.
//
//     AppearancePicture { mode: "system" }              // light left half, dark right half
//     MonthStylePicture { style: "density"; dark: Theme.dark }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickPaintedItem>

class QPainter;

#include "foundation/ThemeColors.h"

namespace velmoran {

// The base of the pictures: whether the app asks for increased contrast, which reaches
// borders, lines and secondary ink inside every picture.
class SettingsPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    /// Borders, lines and secondary ink take their increased-contrast values.
    Q_PROPERTY(bool increasedContrast READ increasedContrast WRITE setIncreasedContrast NOTIFY
                   increasedContrastChanged)

public:
    explicit SettingsPicture(QQuickItem* parent = nullptr);
    [[nodiscard]] bool increasedContrast() const { return increasedContrast_; }
    void setIncreasedContrast(bool increased);

Q_SIGNALS:
    void increasedContrastChanged();

protected:
    // A token's value in the light or the dark appearance, with this picture's contrast.
    [[nodiscard]] QColor colorIn(const DynamicColor& color, bool dark) const;
    // Clips what follows to the picture's rounded rectangle of corner radius `radius`.
    void clipToShape(QPainter& painter, qreal radius) const;

private:
    bool increasedContrast_ = false;
};

class AppearancePicture : public SettingsPicture {
    Q_OBJECT
    QML_ELEMENT
    /// "system", "light" or "dark".
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)

public:
    explicit AppearancePicture(QQuickItem* parent = nullptr);
    [[nodiscard]] QString mode() const { return mode_; }
    void setMode(const QString& mode);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void modeChanged();

private:
    void paintSample(QPainter& painter, bool dark) const;
    QString mode_ = QStringLiteral("system");
};

class MonthStylePicture : public SettingsPicture {
    Q_OBJECT
    QML_ELEMENT
    /// "grid", "dotsList" or "density".
    Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY styleChanged)
    /// The app draws in a dark appearance.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

public:
    explicit MonthStylePicture(QQuickItem* parent = nullptr);
    [[nodiscard]] QString style() const { return style_; }
    void setStyle(const QString& style);
    [[nodiscard]] bool dark() const { return dark_; }
    void setDark(bool dark);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void styleChanged();
    void darkChanged();

private:
    void paintGrid(QPainter& painter) const;
    void paintDotsList(QPainter& painter) const;
    void paintDensity(QPainter& painter) const;
    QString style_ = QStringLiteral("grid");
    bool dark_ = false;
};

class MenuBarIconPicture : public SettingsPicture {
    Q_OBJECT
    QML_ELEMENT
    /// "moonFull", "moon", "moonToday" or "calendar".
    Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY styleChanged)
    /// The calendar icon's day.
    Q_PROPERTY(int day READ day WRITE setDay NOTIFY dayChanged)
    /// Today's moon age, 0 to 29.
    Q_PROPERTY(int moonNumber READ moonNumber WRITE setMoonNumber NOTIFY moonNumberChanged)
    /// The desktop itself is dark: the mock tray and icon take its look, not the app's.
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY systemDarkChanged)

public:
    explicit MenuBarIconPicture(QQuickItem* parent = nullptr);
    [[nodiscard]] QString style() const { return style_; }
    void setStyle(const QString& style);
    [[nodiscard]] int day() const { return day_; }
    void setDay(int day);
    [[nodiscard]] int moonNumber() const { return moonNumber_; }
    void setMoonNumber(int moonNumber);
    [[nodiscard]] bool systemDark() const { return systemDark_; }
    void setSystemDark(bool dark);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void styleChanged();
    void dayChanged();
    void moonNumberChanged();
    void systemDarkChanged();

private:
    QString style_ = QStringLiteral("moonFull");
    int day_ = 1;
    int moonNumber_ = 0;
    bool systemDark_ = false;
};

}  // namespace velmoran
