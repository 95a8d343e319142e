// The colour, font and metric tokens of the app foundations, for the views: one QML singleton
// that resolves each token for the appearance drawn in, under one name each.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QObject>

namespace velmoran {

class DynamicColor;

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Draw in a dark appearance.
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY appearanceChanged)
    /// The desktop's own colour scheme is dark, whatever the app chose: previews of the tray.
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY appearanceChanged)
    /// The desktop asks for increased contrast: tokens with a second value take it.
    Q_PROPERTY(bool increasedContrast READ increasedContrast WRITE setIncreasedContrast NOTIFY
                   appearanceChanged)
    /// The primary text colour.
    Q_PROPERTY(QColor ink READ ink NOTIFY appearanceChanged)
    /// Secondary texts.
    Q_PROPERTY(QColor inkSecondary READ inkSecondary NOTIFY appearanceChanged)
    /// The resize grip's strokes.
    Q_PROPERTY(QColor resizeGrip READ resizeGrip NOTIFY appearanceChanged)
    /// Divider lines, the month grid's lines and the list styles' divider.
    Q_PROPERTY(QColor hairline READ hairline NOTIFY appearanceChanged)
    /// The week timeline's hour lines and day separators.
    Q_PROPERTY(QColor weekGridLine READ weekGridLine NOTIFY appearanceChanged)
    /// The tint of today's column in the week timeline.
    Q_PROPERTY(QColor todayColumn READ todayColumn NOTIFY appearanceChanged)
    /// The floating input card's fill.
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY appearanceChanged)
    /// The floating input card's border.
    Q_PROPERTY(QColor windowBorder READ windowBorder NOTIFY appearanceChanged)
    /// The floating input card's shadow.
    Q_PROPERTY(QColor windowShadow READ windowShadow NOTIFY appearanceChanged)
    /// The selected day, a selected time piece and the middle band of the time list.
    Q_PROPERTY(QColor selectionFill READ selectionFill NOTIFY appearanceChanged)
    /// A selected time piece whose entry cannot be read.
    Q_PROPERTY(QColor warningFill READ warningFill NOTIFY appearanceChanged)
    /// Hovered rows and quiet buttons.
    Q_PROPERTY(QColor hoverTint READ hoverTint NOTIFY appearanceChanged)
    /// A pressed quiet button.
    Q_PROPERTY(QColor pressTint READ pressTint NOTIFY appearanceChanged)
    /// A primary button at rest or disabled.
    Q_PROPERTY(QColor primaryFill READ primaryFill NOTIFY appearanceChanged)
    /// A hovered primary button.
    Q_PROPERTY(QColor primaryFillHover READ primaryFillHover NOTIFY appearanceChanged)
    /// A pressed primary button.
    Q_PROPERTY(QColor primaryFillPressed READ primaryFillPressed NOTIFY appearanceChanged)
    /// The label of a primary button.
    Q_PROPERTY(QColor primaryLabel READ primaryLabel NOTIFY appearanceChanged)
    /// The outline of a field under analysis with reduced motion.
    Q_PROPERTY(QColor analysisOutline READ analysisOutline NOTIFY appearanceChanged)
    /// The dark segment of the turning outline.
    Q_PROPERTY(QColor analysisSweep READ analysisSweep NOTIFY appearanceChanged)
    /// The band sweeping across a field under analysis.
    Q_PROPERTY(QColor analysisBandTint READ analysisBandTint NOTIFY appearanceChanged)
    /// Clock times being edited.
    Q_PROPERTY(QFont timeDigitsFont READ timeDigitsFont CONSTANT)
    /// Clock times in a list's time column: 12.5 pt medium, digits of one width.
    Q_PROPERTY(QFont listTimeFont READ listTimeFont CONSTANT)
    /// Hints beside a value: 11.5 pt regular.
    Q_PROPERTY(QFont hintFont READ hintFont CONSTANT)
    /// Counters beside a field: 11.5 pt regular, digits of one width.
    Q_PROPERTY(QFont hintDigitsFont READ hintDigitsFont CONSTANT)
    /// Body text: 13 pt regular.
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    /// The one-line input of the panel.
    Q_PROPERTY(QFont inputFont READ inputFont CONSTANT)
    /// Floating cards, pop-up surfaces and the lines under the input row.
    Q_PROPERTY(QColor card READ card NOTIFY appearanceChanged)
    /// The 1-point borders of cards and pop-up surfaces.
    Q_PROPERTY(QColor cardBorder READ cardBorder NOTIFY appearanceChanged)
    /// The shadow floating cards and pop-up surfaces cast.
    Q_PROPERTY(QColor cardShadow READ cardShadow NOTIFY appearanceChanged)
    /// The shadow of a dragged event's floating copy, the same in both appearances.
    Q_PROPERTY(QColor dragShadow READ dragShadow CONSTANT)
    /// A day tile of the shown month.
    Q_PROPERTY(QColor cellInMonth READ cellInMonth NOTIFY appearanceChanged)
    /// A day tile outside the shown month; a chip without a palette.
    Q_PROPERTY(QColor cellOutsideMonth READ cellOutsideMonth NOTIFY appearanceChanged)
    /// Selection, today and focus fills and rings; text links and their underline.
    Q_PROPERTY(QColor inkFill READ inkFill NOTIFY appearanceChanged)
    /// Text and marks drawn on the ink fill.
    Q_PROPERTY(QColor onInk READ onInk NOTIFY appearanceChanged)
    /// Day numbers outside the shown month.
    Q_PROPERTY(QColor inkMuted READ inkMuted NOTIFY appearanceChanged)
    /// The chip of a range being selected.
    Q_PROPERTY(QColor placeholderFill READ placeholderFill NOTIFY appearanceChanged)
    /// The fill of key-cap hints.
    Q_PROPERTY(QColor keyCap READ keyCap NOTIFY appearanceChanged)
    /// Saturday names and numbers.
    Q_PROPERTY(QColor saturday READ saturday NOTIFY appearanceChanged)
    /// Sunday names and numbers.
    Q_PROPERTY(QColor sunday READ sunday NOTIFY appearanceChanged)
    /// The warning triangle of notice banners.
    Q_PROPERTY(QColor warning READ warning NOTIFY appearanceChanged)
    /// The outline of notice banners.
    Q_PROPERTY(QColor noticeBorder READ noticeBorder NOTIFY appearanceChanged)
    /// Destructive texts and fills, such as "삭제".
    Q_PROPERTY(QColor destructive READ destructive NOTIFY appearanceChanged)
    /// A label on the destructive fill.
    Q_PROPERTY(QColor onDestructive READ onDestructive NOTIFY appearanceChanged)
    /// 10.5 pt semibold.
    Q_PROPERTY(QFont semibold10_5 READ semibold10_5 CONSTANT)
    /// 11 pt medium.
    Q_PROPERTY(QFont medium11 READ medium11 CONSTANT)
    /// 11 pt semibold.
    Q_PROPERTY(QFont semibold11 READ semibold11 CONSTANT)
    /// 11.5 pt semibold.
    Q_PROPERTY(QFont semibold11_5 READ semibold11_5 CONSTANT)
    /// 12 pt regular.
    Q_PROPERTY(QFont regular12 READ regular12 CONSTANT)
    /// 12 pt regular, digits of one width: the update card's last check.
    Q_PROPERTY(QFont regular12Digits READ regular12Digits CONSTANT)
    /// 12 pt medium.
    Q_PROPERTY(QFont medium12 READ medium12 CONSTANT)
    /// 12 pt semibold.
    Q_PROPERTY(QFont semibold12 READ semibold12 CONSTANT)
    /// The week timeline's hour labels: 10.5 pt regular, digits of one width.
    Q_PROPERTY(QFont hourLabelFont READ hourLabelFont CONSTANT)
    /// The times in week blocks: 10.5 pt medium, digits of one width.
    Q_PROPERTY(QFont weekTimeFont READ weekTimeFont CONSTANT)
    /// The week timeline's now label: 10.5 pt semibold, digits of one width.
    Q_PROPERTY(QFont nowLabelFont READ nowLabelFont CONSTANT)
    /// 12 pt bold.
    Q_PROPERTY(QFont bold12 READ bold12 CONSTANT)
    /// 12.5 pt medium.
    Q_PROPERTY(QFont medium12_5 READ medium12_5 CONSTANT)
    /// 12.5 pt semibold.
    Q_PROPERTY(QFont semibold12_5 READ semibold12_5 CONSTANT)
    /// 13 pt regular, digits of one width.
    Q_PROPERTY(QFont regular13Digits READ regular13Digits CONSTANT)
    /// 13 pt medium, digits of one width: the quick-add form's dates and times.
    Q_PROPERTY(QFont medium13Digits READ medium13Digits CONSTANT)
    /// 13 pt bold.
    Q_PROPERTY(QFont bold13 READ bold13 CONSTANT)
    /// 13 pt semibold: a save button's label, the selected settings section.
    Q_PROPERTY(QFont semibold13 READ semibold13 CONSTANT)
    /// 14 pt semibold: a preview row's title.
    Q_PROPERTY(QFont rowTitle READ rowTitle CONSTANT)
    /// 14 pt semibold, digits of one width.
    Q_PROPERTY(QFont semibold14Digits READ semibold14Digits CONSTANT)
    /// 15 pt medium: the year beside the header's title.
    Q_PROPERTY(QFont medium15 READ medium15 CONSTANT)
    /// 20 pt bold: the header's title.
    Q_PROPERTY(QFont bold20 READ bold20 CONSTANT)
    /// The line between the rows of a settings card.
    Q_PROPERTY(QColor softDivider READ softDivider NOTIFY appearanceChanged)
    /// 20 pt semibold: a settings page's title.
    Q_PROPERTY(QFont settingsTitle READ settingsTitle CONSTANT)
    /// 17 pt semibold: the detail card's title.
    Q_PROPERTY(QFont sectionTitle READ sectionTitle CONSTANT)
    /// The fill of a recorder field and other small controls.
    Q_PROPERTY(QColor controlFill READ controlFill NOTIFY appearanceChanged)
    /// Track of the month/week switch.
    Q_PROPERTY(QColor segmentTrack READ segmentTrack NOTIFY appearanceChanged)
    /// The switch's selected segment.
    Q_PROPERTY(QColor segmentThumb READ segmentThumb NOTIFY appearanceChanged)
    /// Shadow under the selected segment.
    Q_PROPERTY(QColor segmentShadow READ segmentShadow NOTIFY appearanceChanged)
    /// Behind a search answer's headline and summary.
    Q_PROPERTY(QColor summaryFill READ summaryFill NOTIFY appearanceChanged)
    /// 15 pt semibold: a search answer's headline.
    Q_PROPERTY(QFont summaryHeadlineFont READ summaryHeadlineFont CONSTANT)
    /// Behind the search badge.
    Q_PROPERTY(QColor badgeFill READ badgeFill NOTIFY appearanceChanged)

    /// The corner radius of floating cards.
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT)
    /// The corner radius of pop-up surfaces: the input field, the lines under it, the time picker.
    Q_PROPERTY(qreal popoverRadius READ popoverRadius CONSTANT)
    /// The corner radius of a day tile's fills and rings.
    Q_PROPERTY(qreal cellRadius READ cellRadius CONSTANT)
    /// The corner radius of an event's chip.
    Q_PROPERTY(qreal chipRadius READ chipRadius CONSTANT)
    /// The corner radius of buttons, fields and the fills of rows that take the pointer.
    Q_PROPERTY(qreal controlRadius READ controlRadius CONSTANT)
    /// The corner radius of an event's block in the week.
    Q_PROPERTY(qreal blockRadius READ blockRadius CONSTANT)
    /// The corner radii of a segmented control's thumb and of the track it slides in.
    Q_PROPERTY(qreal segmentRadius READ segmentRadius CONSTANT)
    Q_PROPERTY(qreal segmentTrackRadius READ segmentTrackRadius CONSTANT)
    /// The corner radius of the month grid's and the week's frame.
    Q_PROPERTY(qreal gridRadius READ gridRadius CONSTANT)
    /// The corner radius of a key cap and of a key hint's chip.
    Q_PROPERTY(qreal keyCapRadius READ keyCapRadius CONSTANT)
    /// The corner radii of a menu button's face and of its menu's highlighted row.
    Q_PROPERTY(qreal menuButtonRadius READ menuButtonRadius CONSTANT)
    Q_PROPERTY(qreal menuRowRadius READ menuRowRadius CONSTANT)
    /// The panel content's margin on the left and on the right.
    Q_PROPERTY(qreal panelInset READ panelInset CONSTANT)
    /// Milliseconds of the fade a line or overlay comes in with.
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)
    /// Milliseconds of a dropped row's glide home and of the title's fade in a month slide.
    Q_PROPERTY(int settleDuration READ settleDuration CONSTANT)
    /// The guide's dark welcome backdrop, the same in both appearances.
    Q_PROPERTY(QColor night READ night CONSTANT)
    /// The guide's texts and moons on the dark backdrop, the same in both appearances.
    Q_PROPERTY(QColor moonlight READ moonlight CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] bool isDark() const { return dark_; }
    void setDark(bool dark);
    [[nodiscard]] bool systemDark() const { return systemDark_; }
    void setSystemDark(bool dark);
    [[nodiscard]] bool increasedContrast() const { return increasedContrast_; }
    void setIncreasedContrast(bool increased);
    [[nodiscard]] QColor ink() const;
    [[nodiscard]] QColor inkSecondary() const;
    [[nodiscard]] QColor resizeGrip() const;
    [[nodiscard]] QColor hairline() const;
    [[nodiscard]] QColor windowBackground() const;
    [[nodiscard]] QColor windowBorder() const;
    [[nodiscard]] QColor windowShadow() const;
    [[nodiscard]] QColor selectionFill() const;
    [[nodiscard]] QColor warningFill() const;
    [[nodiscard]] QColor hoverTint() const;
    [[nodiscard]] QColor pressTint() const;
    [[nodiscard]] QColor primaryFill() const;
    [[nodiscard]] QColor primaryFillHover() const;
    [[nodiscard]] QColor primaryFillPressed() const;
    [[nodiscard]] QColor primaryLabel() const;
    [[nodiscard]] QColor analysisOutline() const;
    [[nodiscard]] QColor analysisSweep() const;
    [[nodiscard]] QColor analysisBandTint() const;
    [[nodiscard]] QFont timeDigitsFont() const;
    [[nodiscard]] QFont listTimeFont() const;
    [[nodiscard]] QFont hintFont() const;
    [[nodiscard]] QFont hintDigitsFont() const;
    [[nodiscard]] QFont bodyFont() const;
    [[nodiscard]] QFont inputFont() const;
    [[nodiscard]] QColor card() const;
    [[nodiscard]] QColor cardBorder() const;
    [[nodiscard]] QColor cardShadow() const;
    [[nodiscard]] QColor dragShadow() const;
    [[nodiscard]] QColor cellInMonth() const;
    [[nodiscard]] QColor cellOutsideMonth() const;
    [[nodiscard]] QColor inkFill() const;
    [[nodiscard]] QColor onInk() const;
    [[nodiscard]] QColor inkMuted() const;
    [[nodiscard]] QColor placeholderFill() const;
    [[nodiscard]] QColor keyCap() const;
    [[nodiscard]] QColor weekGridLine() const;
    [[nodiscard]] QColor todayColumn() const;
    [[nodiscard]] QColor saturday() const;
    [[nodiscard]] QColor sunday() const;
    [[nodiscard]] QColor warning() const;
    [[nodiscard]] QColor noticeBorder() const;
    [[nodiscard]] QColor destructive() const;
    [[nodiscard]] QColor onDestructive() const;
    [[nodiscard]] QFont semibold10_5() const;
    [[nodiscard]] QFont medium11() const;
    [[nodiscard]] QFont semibold11() const;
    [[nodiscard]] QFont semibold11_5() const;
    [[nodiscard]] QFont regular12() const;
    [[nodiscard]] QFont regular12Digits() const;
    [[nodiscard]] QFont medium12() const;
    [[nodiscard]] QFont semibold12() const;
    [[nodiscard]] QFont hourLabelFont() const;
    [[nodiscard]] QFont nowLabelFont() const;
    [[nodiscard]] QFont weekTimeFont() const;
    [[nodiscard]] QFont bold12() const;
    [[nodiscard]] QFont medium12_5() const;
    [[nodiscard]] QFont semibold12_5() const;
    [[nodiscard]] QFont regular13Digits() const;
    [[nodiscard]] QFont medium13Digits() const;
    [[nodiscard]] QFont bold13() const;
    [[nodiscard]] QFont semibold13() const;
    [[nodiscard]] QFont rowTitle() const;
    [[nodiscard]] QFont semibold14Digits() const;
    [[nodiscard]] QFont medium15() const;
    [[nodiscard]] QFont bold20() const;
    [[nodiscard]] QColor softDivider() const;
    [[nodiscard]] QFont settingsTitle() const;
    [[nodiscard]] QFont sectionTitle() const;
    [[nodiscard]] QColor controlFill() const;
    [[nodiscard]] QColor segmentTrack() const;
    [[nodiscard]] QColor segmentThumb() const;
    [[nodiscard]] QColor segmentShadow() const;
    [[nodiscard]] QColor summaryFill() const;
    [[nodiscard]] QFont summaryHeadlineFont() const;
    [[nodiscard]] QColor badgeFill() const;
    [[nodiscard]] qreal cardRadius() const { return 10; }
    [[nodiscard]] qreal popoverRadius() const { return 8; }
    [[nodiscard]] qreal cellRadius() const { return 6; }
    [[nodiscard]] qreal chipRadius() const { return 4; }
    [[nodiscard]] qreal controlRadius() const { return 6; }
    [[nodiscard]] qreal blockRadius() const { return 5; }
    [[nodiscard]] qreal segmentRadius() const { return 5; }
    [[nodiscard]] qreal segmentTrackRadius() const { return 7; }
    [[nodiscard]] qreal gridRadius() const { return 8; }
    [[nodiscard]] qreal keyCapRadius() const { return 4; }
    [[nodiscard]] qreal menuButtonRadius() const { return 5; }
    [[nodiscard]] qreal menuRowRadius() const { return 4; }
    [[nodiscard]] qreal panelInset() const { return 16; }
    [[nodiscard]] int fadeDuration() const { return 120; }
    [[nodiscard]] int settleDuration() const { return 150; }
    [[nodiscard]] QColor night() const { return {17, 19, 24}; }
    [[nodiscard]] QColor moonlight() const { return {239, 230, 210}; }

Q_SIGNALS:
    void appearanceChanged();

private:
    [[nodiscard]] QColor resolved(const DynamicColor& color) const;

    bool dark_ = false;
    bool increasedContrast_ = false;
    bool systemDark_ = false;
};

}  // namespace velmoran
