// The computable rules of the input views under a one-line input: what the preview area
// shows, the key row's hints and save key, the permission box's texts, a calendar option's
// emphasised title and the completion list's height. QML reads them through `InputViewRules`.
//
//     previewContentKey(u"search", false)                  // "searchWaiting"
//     previewKeyHints(u"add", false)                       // ⇥ 눌러서 고치기, ⌘↩ 검색으로 바꾸기,
//     esc 취소 previewSaveLabel(true, std::nullopt)                 // "캘린더 고르기"
//     titleWithTypedPrefix(u"회의", u"회", true)            // {"#회", "의"}
//     completionListHeight(6)                              // 168
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>
#include <vector>

#include "detail/TimePieceEditor.h"
#include "input/InputPreview.h"
#include "views/input/InputRecords.h"

namespace velmoran {

// One hint of a key row: the key cap's label and what the key does.
struct KeyHint {
    Q_GADGET
    QML_VALUE_TYPE(keyHint)
    /// The key cap's label ("⇥", "esc", "Ctrl+↩").
    Q_PROPERTY(QString key MEMBER key)
    /// What the key does.
    Q_PROPERTY(QString text MEMBER text)

public:
    QString key;
    QString text;
    bool operator==(const KeyHint&) const = default;
};

// A title cut into the part the user typed (drawn semibold, with its "#") and the rest.
struct TypedTitle {
    QString strong;
    QString rest;
    bool operator==(const TypedTitle&) const = default;
};

// What the preview area shows for a preview's kind: a search before its answer apart.
[[nodiscard]] InputKinds::Content previewContentKey(InputKinds::Preview body, bool searchReady);
// The key row's hints for a preview's kind, with a row editor open or not.
[[nodiscard]] std::vector<KeyHint> previewKeyHints(InputKinds::Preview body, bool editorOpen);
// "캘린더 고르기" while a calendar must be chosen and its editor is not open; else "저장".
[[nodiscard]] QString previewSaveLabel(bool needsCalendarChoice,
                                       std::optional<PreviewRowKind> editing);
// The permission box's raw name, as the views read it: "denied", "restricted", …
[[nodiscard]] QString permissionBoxName(InputPreview::PermissionBox box);
// The permission box's title; whether it offers the way to the settings.
[[nodiscard]] QString permissionTitle(InputPreview::PermissionBox box);
[[nodiscard]] bool permissionOffersSettings(InputPreview::PermissionBox box);
// The judgement box's message for a line that could not be read, or not in Korean.
[[nodiscard]] QString judgementMessage(bool unsupportedLanguage);
// The first min(title, typed) characters, counted by grapheme, after "#" when asked.
[[nodiscard]] TypedTitle titleWithTypedPrefix(const QString& title, const QString& typed,
                                              bool showsHash);
// The completion list's scroll area: five 32-pt rows show at once, 2 pt apart.
[[nodiscard]] double completionListHeight(int candidates);
// A preview row's label: "제목", "날짜", …
[[nodiscard]] QString previewRowLabel(PreviewRowKind kind);
// A row's spoken label while it is not edited: "날짜, 3월 6일 (금), 고치기"; the notes row
// counts its lines, empty ones included: "메모, 3줄, 고치기".
[[nodiscard]] QString previewRowSpokenLabel(PreviewRowKind kind, const QString& value);
// A row's own tooltip: the whole text of a location, else the notes on the value, a line each.
[[nodiscard]] QString previewRowOwnTooltip(PreviewRowKind kind, const QString& value,
                                           const QStringList& notes);
// The tooltip of a row's value while it is not edited: the row's own tooltip (the whole text
// of a location, else the notes on the value, a line each), then "눌러서 고치기".
[[nodiscard]] QString previewRowTooltip(PreviewRowKind kind, const QString& value,
                                        const QStringList& notes);
// The time piece a click `x` points into a time value lands on; none for a value that is not
// two times joined by " – ", whose click opens the row as a whole.
[[nodiscard]] std::optional<std::pair<DetailTimePart, TimePiece>> timeValuePieceAt(
    const QString& value, double x);
// Notes taller than two lines at 14 pt medium in 380 pt show two lines and "더 보기".
[[nodiscard]] bool notesAreLong(const QString& notes);
// The system symbol a note's level draws before its text; none for an info note.
[[nodiscard]] QString noteSymbol(PreviewNote::Level level);

// The inline editor of an open row: the notes' multi-line field, the time row's pieces while
// they are open and have times to show, else the one-line field; none for the calendar row,
// whose choices are a list.
[[nodiscard]] InputKinds::Editor rowEditorKind(std::optional<PreviewRowKind> editing,
                                               bool piecesWithTimes);
// Where the editor's cursor stands, in UTF-16 units: after the last one when none is set.
[[nodiscard]] int rowEditCursor(const QString& text, std::optional<qint64> cursor);
// The time pieces' warning: an end equal to the start names itself before unreadable digits.
[[nodiscard]] QString timePiecesWarning(bool warning, bool equalWarning);

// The rules for QML.
class InputViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit InputViewRules(QObject* parent = nullptr) : QObject(parent) {}

    // `body` an InputKinds.Preview; an InputKinds.Content.
    Q_INVOKABLE int contentKey(int body, bool searchReady) const;
    // KeyHint values, for an InputKinds.Preview.
    Q_INVOKABLE QVariantList keyHints(int body, bool editorOpen) const;
    // `editing` is a row kind's raw name, empty while no row editor is open.
    Q_INVOKABLE QString saveLabel(bool needsCalendarChoice, const QString& editing) const;
    // `box` is the permission box's raw name ("denied", …).
    Q_INVOKABLE QString permissionTitle(const QString& box) const;
    Q_INVOKABLE QString permissionMessage(const QString& box) const;
    Q_INVOKABLE bool permissionOffersSettings(const QString& box) const;
    Q_INVOKABLE QString judgementMessage(bool unsupportedLanguage) const;
    // The title as styled text: the typed part bold, every part escaped.
    Q_INVOKABLE QString typedTitle(const QString& title, const QString& typed,
                                   bool showsHash) const;
    Q_INVOKABLE double completionListHeight(int candidates) const;
    // `kind`: a row kind's raw name.
    Q_INVOKABLE QString rowLabel(const QString& kind) const;
    Q_INVOKABLE QString rowSpokenLabel(const QString& kind, const QString& value) const;
    Q_INVOKABLE QString rowTooltip(const QString& kind, const QString& value,
                                   const QStringList& notes) const;
    Q_INVOKABLE QString rowOwnTooltip(const QString& kind, const QString& value,
                                      const QStringList& notes) const;
    Q_INVOKABLE bool notesLong(const QString& notes) const;
    // `level`: 0 info, 1 guess, 2 warning.
    Q_INVOKABLE QString noteSymbol(int level) const;
};

}  // namespace velmoran
