// What a reading of the input line shows before it is saved: the rows of an add with a short
// note on every assumption, the notices of what will not be saved as typed, or the box that
// says why nothing can be shown.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "foundation/PreferenceEnums.h"
#include "input/ParsedInput.h"

namespace velmoran {

enum class PreviewRowKind { title, date, time, recurrence, calendar, location, notes };

template <>
struct EnumCases<PreviewRowKind> {
    static constexpr std::array<std::pair<PreviewRowKind, const char*>, 7> cases{{
        {PreviewRowKind::title, "title"},
        {PreviewRowKind::date, "date"},
        {PreviewRowKind::time, "time"},
        {PreviewRowKind::recurrence, "recurrence"},
        {PreviewRowKind::calendar, "calendar"},
        {PreviewRowKind::location, "location"},
        {PreviewRowKind::notes, "notes"},
    }};
};

struct PreviewNote {
    // Ordered by weight: info < guess < warning.
    enum class Level { info = 0, guess = 1, warning = 2 };
    static std::optional<Level> levelFromRawValue(int raw);

    Level level = Level::info;
    QString text;

    bool operator==(const PreviewNote&) const = default;
};

struct PreviewRow {
    PreviewRowKind kind = PreviewRowKind::title;
    QString value;
    bool valueIsPlaceholder = false;
    std::optional<QString> calendarID;     // calendar row only
    std::optional<QString> accountSuffix;  // calendar row only: the source of a shared name
    std::optional<PreviewNote> note;       // the row's weightiest note
    std::vector<PreviewNote> moreNotes;

    bool operator==(const PreviewRow&) const = default;
};

enum class PreviewNotice {
    unsupportedAlarm,
    unsupportedRecurrence,
    readOnlyCalendarTag,
    writeOnlyAccess,
    inputTruncated
};

// The sentence of a notice.
QString text(PreviewNotice notice);

struct InputPreview {
    enum class PermissionBox { denied, restricted, searchDenied, searchWriteOnly, searchPending };

    struct Add {
        std::vector<PreviewRow> rows;
        std::vector<PreviewNotice> notices;
        bool operator==(const Add&) const = default;
    };
    struct Permission {
        PermissionBox box = PermissionBox::denied;
        bool operator==(const Permission&) const = default;
    };
    struct Search {
        bool operator==(const Search&) const = default;
    };
    struct Unknown {
        bool operator==(const Unknown&) const = default;
    };
    struct UnsupportedLanguage {
        bool operator==(const UnsupportedLanguage&) const = default;
    };
    using Body = std::variant<Add, Permission, Search, Unknown, UnsupportedLanguage>;

    Body body{Unknown{}};
    bool canSave = false;
    bool needsCalendarChoice = false;
    std::optional<PreviewRowKind> firstEditRow;  // where Tab goes first

    // The preview of an add. `text` is the whole input text.
    static InputPreview make(const ParsedEvent& event,
                             const std::vector<InputAssumption>& assumptions, const QString& text,
                             const std::vector<CalendarInfo>& calendars,
                             CalendarAuthorization authorization, const Calendar& calendar,
                             const QDateTime& now);

    // The preview of whatever reading there is (none before the first), under the access the
    // app has: a permission box, an add, or a body without rows.
    static InputPreview forReading(const std::optional<ParsedInput>& reading, const QString& text,
                                   const std::vector<CalendarInfo>& calendars,
                                   CalendarAuthorization authorization, const Calendar& calendar,
                                   const QDateTime& now);

    // The note on a guessed morning or afternoon.
    static QString meridiemNote(const EventTimes& times, bool flipped, const Calendar& calendar);
    static QString permissionText(PermissionBox box);

    bool operator==(const InputPreview&) const = default;
};

// The sentences of the notes that the input preview shares with the quick-add form.
namespace PreviewNoteText {
// "'회사' 캘린더가 없어 기본 캘린더에 저장".
QString unknownCalendarTag(const QString& tag);
// "첫 해시태그만 씀 (안 쓴 것: #개인, #가족)" for the hashtags of the text after the first;
// "첫 해시태그만 씀" when there are none.
QString extraHashtag(const QString& text);
// "끝을 다음 날로 봄".
QString endBeforeStartFixed();
// "막연한 시간이라 대표 시간으로 봄".
QString vagueTime();
// "오전·오후를 말하지 않아 " followed by "정오로 봄", "오전으로 봄" or "오후로 봄".
QString meridiemGuessed(bool noon, bool morning);
}  // namespace PreviewNoteText

// "일정 입력", or with pasted lines "일정 입력, 붙인 글 3줄".
QString inputFieldAccessibilityLabel(int lineCount);

}  // namespace velmoran
