/*
 * Finds the hashtag being typed at the cursor with the calendars it could name, and writes the
 * chosen one into the line. state() walks back from the cursor to the word's start and returns the
 * range it found. apply() takes such a range and must get the same text, or it replaces other
 * characters.
 */
#include "input/HashtagCompletion.h"

#include <algorithm>

#include "input/ParsedInput.h"

namespace velmoran::HashtagCompletion {
namespace {

bool offered(const CalendarInfo& calendar, const QString& typed) {
    if (calendar.isReadOnly || calendar.title.isEmpty()) return false;
    // The scan in state() stops at whitespace, so a title with a space could not be typed to its
    // end as one word.
    if (std::any_of(calendar.title.cbegin(), calendar.title.cend(),
                    [](QChar c) { return c.isSpace(); })) {
        return false;
    }
    return calendar.title.toLower().startsWith(typed.toLower());
}

}  // namespace

std::optional<State> state(const QString& text, qsizetype cursor,
                           const std::vector<CalendarInfo>& calendars,
                           CalendarAuthorization authorization) {
    if (authorization != CalendarAuthorization::fullAccess) return std::nullopt;
    if (cursor < 1 || cursor > text.size()) return std::nullopt;
    qsizetype wordStart = cursor;
    while (wordStart > 0 && !text.at(wordStart - 1).isSpace()) --wordStart;
    // As the reading has it: a "#" opens a tag only at a word's start; inside one (「C#」,
    // 「3층#2」) it is text.
    const qsizetype hash = wordStart;
    if (hash >= cursor || text.at(hash) != u'#') return std::nullopt;
    // Right after a lone "#" this is empty, and every offered calendar matches.
    const QString typed = text.mid(hash + 1, cursor - hash - 1);
    if (typed.contains(u'#')) return std::nullopt;

    State found{{hash, cursor - hash}, typed, {}, 0};
    std::copy_if(calendars.cbegin(), calendars.cend(), std::back_inserter(found.candidates),
                 [&typed](const CalendarInfo& c) { return offered(c, typed); });
    if (found.candidates.empty()) return std::nullopt;
    return found;
}

Applied apply(const CalendarInfo& calendar, const QString& text, Range range) {
    const qsizetype after = range.location + range.length;
    const bool followingSpace =
        after < text.size() && !text.at(after).isSurrogate() && isLineSpace(text.at(after));
    QString inserted = u'#' + calendar.title;
    if (!followingSpace) inserted += u' ';
    QString result = text;
    result.replace(range.location, range.length, inserted);
    // For "#wo" at 0 and the title "Work", the end of the line gets "#Work " and the cursor 6.
    // Before an existing space only "#Work" goes in, and the cursor steps over that space, again
    // to 6.
    return {result, range.location + inserted.size() + (followingSpace ? 1 : 0)};
}

}  // namespace velmoran::HashtagCompletion
