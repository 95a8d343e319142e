/*
 * Answers whether copied text seems to hold a dated event. The clipboard is read and the request
 * filled on the calling thread, one pool thread lets the core parse the line, and the answer
 * returns through a future to the reader's own thread. The inert reader answers false at once.
 */
#include "input/ClipboardOffer.h"

#include <QClipboard>
#include <QPromise>
#include <algorithm>

#include "input/CoreBridge.h"

namespace velmoran {
namespace {

// Counts only an add whose date stands in the text: when the core had to assume the date, the
// answer is false. A failed parse is tested first, since it has no value to read.
bool isDatedAdd(const QString& line, const ParseRequest& request) {
    const auto reading = CoreBridge::parse(line, request);
    if (!reading.ok() || reading.value().intent.event() == nullptr) return false;
    const auto& assumptions = reading.value().assumptions;
    return std::find(assumptions.cbegin(), assumptions.cend(), InputAssumption::dateMissing) ==
           assumptions.cend();
}

}  // namespace

SystemClipboardReader::SystemClipboardReader(QClipboard* clipboard, AppClock clock,
                                             CalendarSource calendars, QObject* parent)
    : QObject(parent),
      clipboard_(clipboard),
      clock_(std::move(clock)),
      calendars_(std::move(calendars)) {
    pool_.setMaxThreadCount(1);
    connect(clipboard_, &QClipboard::dataChanged, this, [this] { ++changeCount_; });
}

SystemClipboardReader::~SystemClipboardReader() { pool_.waitForDone(); }

std::optional<QString> SystemClipboardReader::string() const {
    const QString text = clipboard_->text(QClipboard::Clipboard);
    if (text.isNull()) return std::nullopt;
    return text;
}

QFuture<bool> SystemClipboardReader::detectCalendarEvents() {
    const QString line = splitPaste(string().value_or(QString())).first;
    ParseRequest request;
    request.now = clock_.now();
    request.calendar = calendars_.calendar();
    request.authorization = CalendarAuthorization::fullAccess;
    request.defaultDurationMinutes = 60;
    request.defaultFreeMinutes = 30;

    // A QPromise can be moved but not copied, so the pool's task holds it through a shared
    // pointer, which also keeps it alive until the task finishes.
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> answer = promise->future();
    promise->start();
    // A blank clipboard is answered here, without a task or a core call.
    if (line.isEmpty()) {
        promise->addResult(false);
        promise->finish();
    } else {
        pool_.start([promise, line, request] {
            promise->addResult(isDatedAdd(line, request));
            promise->finish();
        });
    }
    // The caller's continuation runs on the main thread through this context.
    return answer.then(this, [](bool found) { return found; });
}

QFuture<bool> InertClipboardReader::detectCalendarEvents() {
    return QtFuture::makeReadyFuture(false);
}

}  // namespace velmoran
