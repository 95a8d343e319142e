// The reading of a line as the input session asks for it: the core bridge's parse and its
// resolve with the on-device model's split, behind one interface so that a session can be
// given another parser. Both run on worker threads, several at once.
#pragma once

#include <QString>

#include "input/CoreBridge.h"
#include "input/CoreError.h"
#include "input/ParsedInput.h"
#include "result/Result.h"

namespace velmoran {

class InputParser {
public:
    virtual ~InputParser() = default;
    [[nodiscard]] virtual Result<ParsedInput, CoreError> parse(
        const QString& text, const ParseRequest& request) const = 0;
    [[nodiscard]] virtual Result<ParsedInput, CoreError> resolve(
        const QString& text, const ModelOutput& output, const ParseRequest& request) const = 0;
};

// The core bridge's own operations.
class CoreInputParser final : public InputParser {
public:
    [[nodiscard]] Result<ParsedInput, CoreError> parse(const QString& text,
                                                       const ParseRequest& request) const override {
        return CoreBridge::parse(text, request);
    }
    [[nodiscard]] Result<ParsedInput, CoreError> resolve(
        const QString& text, const ModelOutput& output,
        const ParseRequest& request) const override {
        return CoreBridge::resolve(text, output, request);
    }
};

}  // namespace velmoran
