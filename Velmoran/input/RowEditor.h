// The editor of one row of an add preview: which row is open, its text, the calendar list of
// the calendar row, the time row's pieces, and the commit of each row kind into the held
// reading (the date, time and recurrence texts read again by the core). A committed edit
// replaces the held reading and drops the notes of its row. Main thread only.
//
//     editor.begin(PreviewRowKind::title)   // opens the title row with its text
//     editor.setText("회의");  editor.commit()   // the reading now has that title
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "detail/TimePieceEditor.h"
#include "detail/TimePieceField.h"
#include "input/InputEnvironment.h"
#include "input/InputParser.h"
#include "input/InputPreview.h"
#include "input/ParsedInput.h"

namespace velmoran {

class RowEditor final : public QObject {
    Q_OBJECT
    /// Incremented to ask the view to focus the open row editor.
    Q_PROPERTY(qint64 focusToken READ focusToken NOTIFY focusTokenChanged)
    /// The text of the open row editor.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    /// The last commit of the row editor failed.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    /// Index of the highlighted calendar while the calendar row is edited.
    Q_PROPERTY(qint64 calendarChoice READ calendarChoice NOTIFY calendarChoiceChanged)

public:
    // The times and notes before a time-piece edit began.
    struct TimeSnapshot {
        EventTimes times;
        std::vector<InputAssumption> assumptions;
        bool operator==(const TimeSnapshot&) const = default;
    };

    // What the editor reads and changes of its session.
    struct Context {
        std::shared_ptr<const InputParser> parser;
        std::function<InputEnvironment()> environment;
        // The held reading, and a reading put in its place and shown (against the given
        // environment, else a fresh one).
        std::function<const std::optional<ParsedInput>&()> reading;
        std::function<void(ParsedInput, std::optional<InputEnvironment>)> replaceReading;
        // The preview as made, and as shown.
        std::function<const std::optional<InputPreview>&()> preview;
        std::function<std::optional<InputPreview>()> visiblePreview;
        // The generation of the session's reading: a commit read for an older one is dropped.
        std::function<qint64()> generation;
        // Awaited before a row's text is read again; the session's, set after creation.
        const std::function<QFuture<void>()>* beforeParse = nullptr;
        std::function<void()> rowOpened;   // the reading becomes the user's
        std::function<void()> closed;      // the focus goes back to the field
        std::function<void()> escape;      // Escape in the time pieces
        std::function<void(bool)> tabOut;  // Tab past the last piece (backward or not)
    };

    explicit RowEditor(Context context, QObject* parent = nullptr);
    ~RowEditor() override;

    [[nodiscard]] std::optional<PreviewRowKind> editing() const { return editing_; }
    [[nodiscard]] qint64 focusToken() const { return focusToken_; }
    [[nodiscard]] const QString& text() const { return text_; }
    [[nodiscard]] const std::optional<qint64>& cursor() const { return cursor_; }
    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] const std::vector<CalendarInfo>& calendarChoices() const {
        return calendarChoices_;
    }
    [[nodiscard]] qint64 calendarChoice() const { return calendarChoice_; }
    [[nodiscard]] const std::optional<TimePieceEditor>& timePieces() const { return timePieces_; }
    [[nodiscard]] std::optional<EventTimes> timePieceTimes() const;
    // The zone the pieces read and write the times in: the session's calendar's.
    [[nodiscard]] QTimeZone timePieceZone() const;
    [[nodiscard]] bool isEditingTimeNumber() const;

    // Opens the editor of the preview row of `kind`, when the preview of an add has one.
    void begin(PreviewRowKind kind);
    // A click on a row (or on a piece of the time row): commits the open row, opens this one.
    QFuture<void> open(PreviewRowKind kind, std::optional<DetailTimePart> part = std::nullopt,
                       std::optional<TimePiece> piece = std::nullopt);
    // True: taken over (or nothing to take) and closed; false: the editor stays open.
    QFuture<bool> commit();
    // Commits the open row, and closes it without taking anything when the commit fails.
    QFuture<void> close();
    // Closes the open row without taking anything.
    void dismiss();
    // Closes the open row, the failed mark going too.
    void setEditing(std::optional<PreviewRowKind> editing);
    void setText(const QString& text);
    void setFailed(bool failed);
    void setCalendarChoices(std::vector<CalendarInfo> choices);
    void setTimePieces(std::optional<TimePieceEditor> pieces);
    // The core's reading of a row text; none when it fails.
    QFuture<std::optional<ParsedInput>> parse(const QString& text, const ParseScope& scope);
    // Moves the event one day later (Up) or earlier while a row is open.
    void stepDate(bool later);
    // Up (-1) or Down (+1) in the calendar list.
    void moveCalendarChoice(int delta);
    // A click on a calendar of the open list: it is highlighted and taken as Return takes it,
    // and the row closes. False when the calendar row is not open or the list lacks it.
    bool pickCalendarChoice(const QString& calendarID);
    // Puts back the times and notes a time row had when it was opened.
    void revertTimes();

    // ---- the time row's pieces ----

    // Puts edited times into the held reading; unchanged times change nothing.
    void applyTimes(const EventTimes& times);
    // The digits typed into a piece take effect.
    void commitPieces();
    // The piece field's text input.
    void insertPieceText(const QString& text);
    // Up (+1) or Down (-1) on the active piece; false when no pieces or times are open.
    bool stepPiece(int direction);
    // Return: applies the typed digits and closes the row.
    void finishPieces();
    // True when the editor took the key.
    bool handlePieceKey(TimePieceField::Key key);
    // The all-day switch beside the pieces; only switching it on acts.
    Q_INVOKABLE void setAllDay(bool on);

Q_SIGNALS:
    void editingChanged();
    void focusTokenChanged();
    void textChanged();
    void cursorChanged();
    void failedChanged();
    void calendarChoicesChanged();
    void calendarChoiceChanged();
    void timePiecesChanged();

private:
    [[nodiscard]] const ParsedEvent* heldEvent() const;
    void setCursor(std::optional<qint64> cursor);
    void openCalendarChoices(const PreviewRow& row);
    bool take(PreviewRowKind row, ParsedEvent event, const std::vector<InputAssumption>& held,
              const std::optional<std::vector<InputAssumption>>& replacements);
    bool fail();
    bool takeParsed(PreviewRowKind row, const QString& text,
                    const std::optional<ParsedInput>& parsed, ParsedEvent event,
                    const std::vector<InputAssumption>& held, qint64 generation);

    Context context_;
    std::optional<PreviewRowKind> editing_;
    qint64 focusToken_ = 0;
    QString text_;
    std::optional<qint64> cursor_;
    bool failed_ = false;
    std::vector<CalendarInfo> calendarChoices_;
    qint64 calendarChoice_ = 0;
    std::optional<TimePieceEditor> timePieces_;
    std::optional<TimeSnapshot> timeSnapshot_;
    QThreadPool pool_;  // the readings of row texts
};

}  // namespace velmoran
