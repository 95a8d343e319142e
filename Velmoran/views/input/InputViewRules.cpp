/*
 * Computes the texts, labels, hints and sizes the input views draw, from plain values and without
 * keeping any state between calls. Free functions working on enums hold the rules, so C++ callers
 * can use them directly. The InputViewRules methods at the end adapt them for QML: they turn an
 * int or a raw name into the enum, call the free function and convert the result. Where a raw name
 * or note level is not recognised, the adapters give an empty string or false, so QML needs no
 * check of its own.
 */
#include "views/input/InputViewRules.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "foundation/PreferenceEnums.h"
#include "foundation/ThemeFonts.h"
#include "views/components/TimeLabelHitTest.h"

namespace velmoran {

namespace {

using Box = InputPreview::PermissionBox;

// The one table for both directions: permissionBoxName() reads it from box to name and boxNamed()
// from name to box. A box left out here would have an empty name, and QML would get no title,
// message or settings button for it.
constexpr std::array<std::pair<Box, const char*>, 5> boxNames{{
    {Box::denied, "denied"},
    {Box::restricted, "restricted"},
    {Box::searchDenied, "searchDenied"},
    {Box::searchWriteOnly, "searchWriteOnly"},
    {Box::searchPending, "searchPending"},
}};

// Compares the name exactly, case included, so "Denied" finds nothing.
std::optional<Box> boxNamed(const QString& name) {
    for (const auto& [box, raw] : boxNames)
        if (name == QLatin1String(raw)) return box;
    return std::nullopt;
}

// The positions after each grapheme of `text`, at most `limit` of them.
qsizetype graphemeEnd(const QString& text, qsizetype graphemes) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype n = 0; n < graphemes; ++n) {
        // toNextBoundary() answers -1 once the text is used up, so asking for more graphemes than
        // there are returns the end of the last one. Zero graphemes, or an empty text, give 0.
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    return end;
}

// The finder starts at position 0 and reports each later boundary once, so the number of
// boundaries is the number of graphemes. A letter followed by a combining accent counts as one,
// though it takes two UTF-16 units.
qsizetype graphemeCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0) ++count;
    return count;
}

}  // namespace

QString permissionBoxName(Box box) {
    for (const auto& [entry, raw] : boxNames)
        if (entry == box) return QLatin1String(raw);
    return {};
}

// Maps each kind to the content of the same name, except a search, which stays SearchWaiting until
// its answer is there. searchReady has no effect on the other kinds.
InputKinds::Content previewContentKey(InputKinds::Preview body, bool searchReady) {
    using Content = InputKinds::Content;
    switch (body) {
        case InputKinds::Preview::None:
            return Content::None;
        case InputKinds::Preview::Add:
            return Content::Add;
        case InputKinds::Preview::Permission:
            return Content::Permission;
        case InputKinds::Preview::Search:
            return searchReady ? Content::Search : Content::SearchWaiting;
        case InputKinds::Preview::Unknown:
            return Content::Unknown;
        case InputKinds::Preview::UnsupportedLanguage:
            return Content::UnsupportedLanguage;
    }
    // Reached when contentKey() casts an int from QML that matches no kind. The switch has no
    // default label, which lets a compiler warn when a new kind is not handled.
    return Content::None;
}

// The cancel hint closes the list for every kind, and is the whole list for kinds other than
// Search and Add. editorOpen matters for Add alone: the Tab hint then speaks of the next item and
// the switch to search is left out.
std::vector<KeyHint> previewKeyHints(InputKinds::Preview body, bool editorOpen) {
    const KeyHint cancel{QStringLiteral("esc"), QStringLiteral("취소")};
    if (body == InputKinds::Preview::Search)
        return {{QStringLiteral("Ctrl+↩"), QStringLiteral("일정으로 추가")}, cancel};
    if (body != InputKinds::Preview::Add) return {cancel};
    if (editorOpen) return {{QStringLiteral("⇥"), QStringLiteral("다음 항목")}, cancel};
    return {{QStringLiteral("⇥"), QStringLiteral("눌러서 고치기")},
            {QStringLiteral("Ctrl+↩"), QStringLiteral("검색으로 바꾸기")},
            cancel};
}

QString previewSaveLabel(bool needsCalendarChoice, std::optional<PreviewRowKind> editing) {
    // An empty `editing` also differs from calendar, so with a choice needed and no row open the
    // label asks for the calendar. Once the calendar row is open its choices are already on
    // screen, and the label returns to saving.
    return needsCalendarChoice && editing != PreviewRowKind::calendar
               ? QStringLiteral("캘린더 고르기")
               : QStringLiteral("저장");
}

QString permissionTitle(Box box) {
    switch (box) {
        case Box::denied:
        case Box::searchDenied:
            return QStringLiteral("캘린더 접근 권한이 필요해요");
        case Box::restricted:
            return QStringLiteral("캘린더에 접근할 수 없어요");
        case Box::searchWriteOnly:
            return QStringLiteral("일정을 보려면 전체 접근이 필요해요");
        case Box::searchPending:
            return QStringLiteral("캘린더 접근을 기다리고 있어요");
    }
    return {};
}

bool permissionOffersSettings(Box box) {
    // A restricted box and one still waiting for an answer have no settings button; the three
    // others do.
    return box != Box::restricted && box != Box::searchPending;
}

QString judgementMessage(bool unsupportedLanguage) {
    return unsupportedLanguage
               ? QStringLiteral(
                     "지금은 한국어로 쓴 입력만 알아들어요. 예: 금요일 3시 스프린트 리뷰")
               : QStringLiteral("날짜나 시간을 함께 적어 주세요. 예: 금요일 3시 스프린트 리뷰");
}

TypedTitle titleWithTypedPrefix(const QString& title, const QString& typed, bool showsHash) {
    // Only the lengths are compared, not the letters, so the caller must pass a title that begins
    // with what was typed. "회의실" with "회의" typed has counts 3 and 2, giving "회의" and "실". Typing
    // more than the title holds makes the whole title strong and leaves the rest empty.
    const qsizetype n = std::min(graphemeCount(title), graphemeCount(typed));
    // The grapheme count is turned into a UTF-16 offset, which left() and mid() need. Cutting at
    // the count itself could split an emoji or a combined character in two.
    const qsizetype cut = graphemeEnd(title, n);
    const QString hash = showsHash ? QStringLiteral("#") : QString();
    return {hash + title.left(cut), title.mid(cut)};
}

double completionListHeight(int candidates) {
    // Each row adds 34 and the last one has no gap below it: 3 candidates give 3 * 34 - 2 = 100,
    // and from 5 upwards the height stays at 168.
    return std::min(std::max(candidates, 0), 5) * 34.0 - 2;
}

QString previewRowLabel(PreviewRowKind kind) {
    // Indexed by the enum's numeric value, so the seven labels must stay in PreviewRowKind's
    // order, and a new kind needs its label here. Otherwise rows get the wrong label or the index
    // runs past the array.
    static const char16_t* const labels[] = {u"제목",   u"날짜", u"시간", u"반복",
                                             u"캘린더", u"장소", u"메모"};
    return QString::fromUtf16(labels[static_cast<int>(kind)]);
}

QString previewRowSpokenLabel(PreviewRowKind kind, const QString& value) {
    if (kind == PreviewRowKind::notes) {
        // Line breaks plus one: "a\n\nb" has two breaks and is read as three lines. The text of
        // the notes is not read out.
        return QStringLiteral("메모, ") + QString::number(value.count(u'\n') + 1) +
               QStringLiteral("줄, 고치기");
    }
    return previewRowLabel(kind) + QStringLiteral(", ") + value + QStringLiteral(", 고치기");
}

QString previewRowOwnTooltip(PreviewRowKind kind, const QString& value, const QStringList& notes) {
    return kind == PreviewRowKind::location ? value : notes.join(u'\n');
}

QString previewRowTooltip(PreviewRowKind kind, const QString& value, const QStringList& notes) {
    const QString own = previewRowOwnTooltip(kind, value, notes);
    const QString edit = QStringLiteral("눌러서 고치기");
    // A row with nothing of its own to say shows only the edit hint, without a blank line above
    // it.
    return own.isEmpty() ? edit : own + u'\n' + edit;
}

std::optional<std::pair<DetailTimePart, TimePiece>> timeValuePieceAt(const QString& value,
                                                                     double x) {
    const QString dash = QStringLiteral(" – ");
    const qsizetype at = value.indexOf(dash);
    // `at` is -1 without a dash and 0 when nothing stands before it; the second test rejects a
    // dash with nothing after it. In "오후 3:00 – 4:00" the dash text starts at 7 and 7 + 3 is below
    // the length of 14, so the value goes on to the hit test.
    if (at <= 0 || at + dash.size() >= value.size()) return std::nullopt;
    // `x` is measured against this font, so the value has to be drawn in it for a click to land on
    // the right piece.
    return timePieceAnchors(value, ThemeFonts::timeDigits.font(), x);
}

bool notesAreLong(const QString& notes) {
    // The system font, not the value font's digits of one width.
    constexpr ThemeFont measured{14, QFont::Medium};
    const QFont font = measured.font();
    const QFontMetricsF metrics(font);
    // Rounded up so the limit below does not come out lower than two real lines because of
    // fractional metrics.
    const double lineHeight = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    QString text = notes;
    // QTextLayout does not break a line at '\n' but does at the Unicode line separator. Without
    // the swap, notes of many short lines would be measured as one paragraph.
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before height() is read, since this is what lays out the text of
        // the line and decides where the next one starts.
        line.setLineWidth(380);
        height += line.height();
    }
    layout.endLayout();
    // The half point absorbs rounding. With a line height of 17 the limit is 34.5: two lines at 34
    // are short, three at 51 are long.
    return height > 2 * lineHeight + 0.5;
}

InputKinds::Editor rowEditorKind(std::optional<PreviewRowKind> editing, bool piecesWithTimes) {
    if (!editing || *editing == PreviewRowKind::calendar) return InputKinds::Editor::None;
    if (*editing == PreviewRowKind::notes) return InputKinds::Editor::Notes;
    // An open time row without pieces or times falls through to the one-line field.
    if (*editing == PreviewRowKind::time && piecesWithTimes) return InputKinds::Editor::Pieces;
    return InputKinds::Editor::Line;
}

int rowEditCursor(const QString& text, std::optional<qint64> cursor) {
    // A position outside the text is pulled to its nearest end: for five units, 9 becomes 5 and -1
    // becomes 0.
    return static_cast<int>(std::clamp<qint64>(cursor.value_or(text.size()), 0, text.size()));
}

QString timePiecesWarning(bool warning, bool equalWarning) {
    if (equalWarning) return QStringLiteral("시작과 끝이 같아요.");
    return warning ? QStringLiteral("시간을 읽지 못했어요.") : QString();
}

QString noteSymbol(PreviewNote::Level level) {
    switch (level) {
        case PreviewNote::Level::info:
            return {};
        case PreviewNote::Level::guess:
            return QStringLiteral("questionmark.circle");
        case PreviewNote::Level::warning:
            return QStringLiteral("exclamationmark.triangle.fill");
    }
    return {};
}

// ---- for QML ----

int InputViewRules::contentKey(int body, bool searchReady) const {
    return static_cast<int>(previewContentKey(static_cast<InputKinds::Preview>(body), searchReady));
}

QVariantList InputViewRules::keyHints(int body, bool editorOpen) const {
    QVariantList hints;
    for (const KeyHint& hint : previewKeyHints(static_cast<InputKinds::Preview>(body), editorOpen))
        hints << QVariant::fromValue(hint);
    return hints;
}

QString InputViewRules::saveLabel(bool needsCalendarChoice, const QString& editing) const {
    // A name that fromRawValue() does not know leaves the optional empty, which counts as the
    // calendar editor not being open.
    return previewSaveLabel(needsCalendarChoice, fromRawValue<PreviewRowKind>(editing));
}

QString InputViewRules::permissionTitle(const QString& box) const {
    const std::optional<Box> named = boxNamed(box);
    return named ? velmoran::permissionTitle(*named) : QString();
}

QString InputViewRules::permissionMessage(const QString& box) const {
    const std::optional<Box> named = boxNamed(box);
    return named ? InputPreview::permissionText(*named) : QString();
}

bool InputViewRules::permissionOffersSettings(const QString& box) const {
    const std::optional<Box> named = boxNamed(box);
    return named && velmoran::permissionOffersSettings(*named);
}

QString InputViewRules::judgementMessage(bool unsupportedLanguage) const {
    // The namespace is needed: inside the class the bare name means this method, which would call
    // itself without end. completionListHeight() has the same need.
    return velmoran::judgementMessage(unsupportedLanguage);
}

QString InputViewRules::typedTitle(const QString& title, const QString& typed,
                                   bool showsHash) const {
    const TypedTitle parts = titleWithTypedPrefix(title, typed, showsHash);
    // Escaping happens after the cut, so an entity such as the one for "&" is never split between
    // the bold part and the rest. With nothing typed and no hash there is no empty bold part.
    if (parts.strong.isEmpty()) return parts.rest.toHtmlEscaped();
    return QStringLiteral("<b>") + parts.strong.toHtmlEscaped() + QStringLiteral("</b>") +
           parts.rest.toHtmlEscaped();
}

double InputViewRules::completionListHeight(int candidates) const {
    return velmoran::completionListHeight(candidates);
}

QString InputViewRules::rowLabel(const QString& kind) const {
    const std::optional<PreviewRowKind> known = fromRawValue<PreviewRowKind>(kind);
    return known ? previewRowLabel(*known) : QString();
}

QString InputViewRules::rowSpokenLabel(const QString& kind, const QString& value) const {
    const std::optional<PreviewRowKind> known = fromRawValue<PreviewRowKind>(kind);
    return known ? previewRowSpokenLabel(*known, value) : QString();
}

QString InputViewRules::rowTooltip(const QString& kind, const QString& value,
                                   const QStringList& notes) const {
    const std::optional<PreviewRowKind> known = fromRawValue<PreviewRowKind>(kind);
    return known ? previewRowTooltip(*known, value, notes) : QString();
}

QString InputViewRules::rowOwnTooltip(const QString& kind, const QString& value,
                                      const QStringList& notes) const {
    const std::optional<PreviewRowKind> known = fromRawValue<PreviewRowKind>(kind);
    return known ? previewRowOwnTooltip(*known, value, notes) : QString();
}

bool InputViewRules::notesLong(const QString& notes) const { return notesAreLong(notes); }

QString InputViewRules::noteSymbol(int level) const {
    const std::optional<PreviewNote::Level> known = PreviewNote::levelFromRawValue(level);
    return known ? velmoran::noteSymbol(*known) : QString();
}

}  // namespace velmoran
