// The byte encoding of the interface records: big-endian integers, length-prefixed
// texts and sequences, tagged optionals and enumerations, records as their fields in
// order with nothing between them. The encoding carries no version or type tags, so the
// field lists below are the contract with the app's side.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "records.h"

namespace core::wire {

// Appends encoded values. A text or sequence longer than a signed 32-bit count can hold is
// not written; `tooLong` records that the whole value cannot be handed over.
class Writer {
public:
    void u8(uint8_t v) { bytes_.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    // Writes a signed 32-bit count; false (and tooLong) when n does not fit.
    bool count(std::size_t n);
    void raw(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }

    bool tooLong() const { return tooLong_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() && { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    bool tooLong_ = false;
};

// Reads from a run of bytes. The first failure sticks: later reads fail at once and the
// message of the first one is kept.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool u8(uint8_t& v);
    bool u16(uint16_t& v);
    bool u32(uint32_t& v);
    bool i32(int32_t& v);
    bool boolean(bool& v);
    // A signed 32-bit count converted to a size; negative counts fail.
    bool count(std::size_t& n);
    bool raw(std::size_t n, std::string_view& out);

    bool fail(std::string message);
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    bool take(std::size_t k, const char*& out);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::string error_;
};

// ---- scalars ----------------------------------------------------------------------

inline void write(Writer& w, uint8_t v) { w.u8(v); }
inline void write(Writer& w, uint16_t v) { w.u16(v); }
inline void write(Writer& w, uint32_t v) { w.u32(v); }
inline void write(Writer& w, int32_t v) { w.i32(v); }
inline void write(Writer& w, bool v) { w.boolean(v); }
void write(Writer& w, const std::string& v);

inline bool read(Reader& r, uint8_t& v) { return r.u8(v); }
inline bool read(Reader& r, uint16_t& v) { return r.u16(v); }
inline bool read(Reader& r, uint32_t& v) { return r.u32(v); }
inline bool read(Reader& r, int32_t& v) { return r.i32(v); }
inline bool read(Reader& r, bool& v) { return r.boolean(v); }
bool read(Reader& r, std::string& v);

// ---- plain enumerations: tag = position from 1 ----------------------------------------

template <class E>
struct EnumInfo;

#define CORE_WIRE_ENUM(Type, Count)                \
    template <>                                    \
    struct EnumInfo<Type> {                        \
        static constexpr const char* name = #Type; \
        static constexpr int32_t count = Count;    \
    };

CORE_WIRE_ENUM(Weekday, 7)
CORE_WIRE_ENUM(RecurrenceFrequency, 4)
CORE_WIRE_ENUM(SearchKind, 3)
CORE_WIRE_ENUM(SearchSort, 2)
CORE_WIRE_ENUM(IntentKind, 3)
CORE_WIRE_ENUM(EventAvailability, 5)
CORE_WIRE_ENUM(AttendeeStatus, 9)
CORE_WIRE_ENUM(Assumption, 27)
#undef CORE_WIRE_ENUM

template <class E>
concept PlainEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::count;
};

bool fail_enum_tag(Reader& r, const char* enumName, int32_t tag);

template <PlainEnum E>
void write(Writer& w, E v) {
    w.i32(static_cast<int32_t>(v) + 1);
}

template <PlainEnum E>
bool read(Reader& r, E& v) {
    int32_t tag;
    if (!r.i32(tag)) return false;
    if (tag < 1 || tag > EnumInfo<E>::count) return fail_enum_tag(r, EnumInfo<E>::name, tag);
    v = static_cast<E>(tag - 1);
    return true;
}

// ---- records: one field list serves reading and writing -------------------------------

// `fields(v, f)` applies f to each field of v in wire order and stops at the first false.
#define CORE_WIRE_FIELDS(Type, ...)                     \
    template <class R, class F>                         \
    requires std::same_as<std::remove_const_t<R>, Type> \
    bool fields([[maybe_unused]] R& v, [[maybe_unused]] F&& f) { return __VA_ARGS__; }

CORE_WIRE_FIELDS(LocalDate, f(v.year) && f(v.month) && f(v.day))
CORE_WIRE_FIELDS(LocalTime, f(v.hour) && f(v.minute))
CORE_WIRE_FIELDS(LocalDateTime, f(v.date) && f(v.time))
CORE_WIRE_FIELDS(OffsetChange, f(v.at) && f(v.offsetBeforeMinutes) && f(v.offsetAfterMinutes))
CORE_WIRE_FIELDS(ZoneOffsets, f(v.initialOffsetMinutes) && f(v.nowOffsetMinutes) && f(v.changes))
CORE_WIRE_FIELDS(CalendarRef, f(v.id) && f(v.name) && f(v.source) && f(v.writable))
CORE_WIRE_FIELDS(ParseContext, f(v.now) && f(v.timeZone) && f(v.calendars) &&
                                   f(v.defaultCalendarId) && f(v.weekStart) && f(v.scope) &&
                                   f(v.defaultDurationMinutes) && f(v.defaultFreeMinutes))
CORE_WIRE_FIELDS(RecurrenceWeekday, f(v.weekday) && f(v.ordinal))
CORE_WIRE_FIELDS(Recurrence, f(v.frequency) && f(v.interval) && f(v.byWeekday) && f(v.byMonthDay) &&
                                 f(v.endDate) && f(v.count))
CORE_WIRE_FIELDS(AddFields, f(v.title) && f(v.timing) && f(v.timeSpecified) &&
                                f(v.durationSpecified) && f(v.calendarTag) && f(v.calendar) &&
                                f(v.location) && f(v.recurrence) && f(v.alarmMinutesBefore) &&
                                f(v.notes))
CORE_WIRE_FIELDS(TimeWindow, f(v.startMinute) && f(v.endMinute))
CORE_WIRE_FIELDS(SearchFields, f(v.rangeStart) && f(v.rangeEnd) && f(v.rangeSpecified) &&
                                   f(v.keywords) && f(v.calendarTag) && f(v.calendar) &&
                                   f(v.searchKind) && f(v.freeWindow) && f(v.freeMinMinutes) &&
                                   f(v.sort))
CORE_WIRE_FIELDS(ParseResult, f(v.intent) && f(v.assumptions) && f(v.modelText))
CORE_WIRE_FIELDS(DateField, f(v.timing) && f(v.dateSpecified) && f(v.timeSpecified) &&
                                f(v.durationSpecified) && f(v.assumptions))
CORE_WIRE_FIELDS(ModelSegments, f(v.intent) && f(v.title) && f(v.dateText) && f(v.location))
CORE_WIRE_FIELDS(FoundEvent, f(v.eventKey) && f(v.calendarId) && f(v.tieRank) && f(v.title) &&
                                 f(v.timing) && f(v.availability) && f(v.myAttendance) &&
                                 f(v.startUtcOffsetMinutes) && f(v.endUtcOffsetMinutes))
CORE_WIRE_FIELDS(SearchHit, f(v.eventKey) && f(v.displayDay))
CORE_WIRE_FIELDS(FreeSlot,
                 f(v.start) && f(v.end) && f(v.startUtcOffsetMinutes) && f(v.endUtcOffsetMinutes))
CORE_WIRE_FIELDS(FreeDay, f(v.date) && f(v.window) && f(v.slots) && f(v.shownEventKeys) &&
                              f(v.overlappingEventKeys) && f(v.hiddenOverlapCount))

// Payloads of the enumerations' variants.
CORE_WIRE_FIELDS(EventTiming::AllDay, f(v.start) && f(v.end))
CORE_WIRE_FIELDS(EventTiming::Timed, f(v.start) && f(v.end))
CORE_WIRE_FIELDS(InputScope::Full, true)
CORE_WIRE_FIELDS(InputScope::FixedDate, f(v.date))
CORE_WIRE_FIELDS(InputScope::HashtagOnly, f(v.timing))
CORE_WIRE_FIELDS(InputScope::AddOnly, true)
CORE_WIRE_FIELDS(InputScope::SearchOnly, true)
CORE_WIRE_FIELDS(Intent::Add, f(v.fields))
CORE_WIRE_FIELDS(Intent::Search, f(v.fields))
CORE_WIRE_FIELDS(Intent::Unknown, true)
CORE_WIRE_FIELDS(SearchOutcome::Events, f(v.hits))
CORE_WIRE_FIELDS(SearchOutcome::Count, f(v.hits))
CORE_WIRE_FIELDS(SearchOutcome::FreeTime, f(v.days) && f(v.truncated))
#undef CORE_WIRE_FIELDS

template <class T>
concept Record = requires(T& v) {
    fields(v, [](auto&) { return true; });
};

// Enumerations with payloads: a record holding `value`, a std::variant whose alternative
// index + 1 is the tag.
template <class T>
concept TaggedUnion = requires(T& v) {
    T::wire_name;
    v.value.index();
};

template <class T>
void write(Writer& w, const std::optional<T>& v);
template <class T>
void write(Writer& w, const std::vector<T>& v);
template <Record T>
void write(Writer& w, const T& v);
template <TaggedUnion T>
void write(Writer& w, const T& v);
void write(Writer& w, const ParseError& v);

template <class T>
bool read(Reader& r, std::optional<T>& v);
template <class T>
bool read(Reader& r, std::vector<T>& v);
template <Record T>
bool read(Reader& r, T& v);
template <TaggedUnion T>
bool read(Reader& r, T& v);
bool read(Reader& r, ParseError& v);

template <class T>
void write(Writer& w, const std::optional<T>& v) {
    w.u8(v ? 1 : 0);
    if (v) write(w, *v);
}

template <class T>
void write(Writer& w, const std::vector<T>& v) {
    if (!w.count(v.size())) return;
    for (const T& item : v) write(w, item);
}

template <Record T>
void write(Writer& w, const T& v) {
    fields(v, [&w](const auto& field) {
        write(w, field);
        return true;
    });
}

template <TaggedUnion T>
void write(Writer& w, const T& v) {
    w.i32(static_cast<int32_t>(v.value.index()) + 1);
    std::visit([&w](const auto& payload) { write(w, payload); }, v.value);
}

bool fail_option_tag(Reader& r);

template <class T>
bool read(Reader& r, std::optional<T>& v) {
    uint8_t tag;
    if (!r.u8(tag)) return false;
    if (tag == 0) {
        v.reset();
        return true;
    }
    if (tag != 1) return fail_option_tag(r);
    T value{};
    if (!read(r, value)) return false;
    v = std::move(value);
    return true;
}

template <class T>
bool read(Reader& r, std::vector<T>& v) {
    std::size_t n;
    if (!r.count(n)) return false;
    v.clear();
    // Every item takes at least one byte, so a count larger than what is left fails
    // anyway: don't let it reserve memory first.
    v.reserve(n < r.remaining() ? n : r.remaining());
    for (std::size_t i = 0; i < n; ++i) {
        T item{};
        if (!read(r, item)) return false;
        v.push_back(std::move(item));
    }
    return true;
}

template <Record T>
bool read(Reader& r, T& v) {
    return fields(v, [&r](auto& field) { return read(r, field); });
}

namespace detail {
template <class V, std::size_t I = 0>
bool read_alternative(Reader& r, V& out, std::size_t index) {
    if constexpr (I < std::variant_size_v<V>) {
        if (index != I) return read_alternative<V, I + 1>(r, out, index);
        std::variant_alternative_t<I, V> payload{};
        if (!read(r, payload)) return false;
        out.template emplace<I>(std::move(payload));
        return true;
    } else {
        return false;
    }
}
}  // namespace detail

template <TaggedUnion T>
bool read(Reader& r, T& v) {
    using V = decltype(v.value);
    int32_t tag;
    if (!r.i32(tag)) return false;
    if (tag < 1 || tag > static_cast<int32_t>(std::variant_size_v<V>)) {
        return fail_enum_tag(r, T::wire_name, tag);
    }
    return detail::read_alternative(r, v.value, static_cast<std::size_t>(tag - 1));
}

// ---- whole buffers --------------------------------------------------------------------

// Encodes a value; nullopt when a text or sequence in it is too long for the encoding.
template <class T>
std::optional<std::vector<uint8_t>> encode(const T& v) {
    Writer w;
    write(w, v);
    if (w.tooLong()) return std::nullopt;
    return std::move(w).take();
}

// Reads one value that must fill the bytes exactly. On failure returns false and sets
// `error` to the reader's message.
template <class T>
bool lift(std::string_view bytes, T& out, std::string& error) {
    Reader r(bytes);
    T value{};
    if (!read(r, value)) {
        error = r.error();
        return false;
    }
    if (r.remaining() != 0) {
        error =
            "junk data left in buffer after lifting (count: " + std::to_string(r.remaining()) + ")";
        return false;
    }
    out = std::move(value);
    return true;
}

}  // namespace core::wire
