#pragma once
// Log format strings checked at compile time against the arguments logged with them.
//
// Directives: "%{public}s" takes a text; "%{public}d", "%{public}ld" and "%{public}u" (d, i or u,
// after any l or z) a whole number; "%{bool,public}d" a Boolean or a whole number, shown as true or
// false; "%%" is a percent sign and takes none. A "%" at the very end, or "%{" with no "}", stands
// as written. Too few or too many arguments, an argument of the wrong kind or any other conversion
// stops the build at the call.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform {

// One argument as the renderer takes it.
using LogArgument = std::variant<std::string_view, std::int64_t, bool>;

enum class LogArgumentKind { Text, WholeNumber, Boolean, Unsupported };

template <class T>
constexpr LogArgumentKind logArgumentKind() {
    using Value = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Value, bool>) return LogArgumentKind::Boolean;
    else if constexpr (std::is_integral_v<Value>) return LogArgumentKind::WholeNumber;
    else if constexpr (std::is_convertible_v<const T&, std::string_view>) return LogArgumentKind::Text;
    else return LogArgumentKind::Unsupported;
}

// The argument as the renderer takes it: whole numbers widened to 64 bits, texts viewed.
template <class T>
LogArgument logArgument(const T& value) {
    static_assert(logArgumentKind<T>() != LogArgumentKind::Unsupported, "log a text, a whole number or a Boolean");
    if constexpr (logArgumentKind<T>() == LogArgumentKind::Boolean) return value;
    else if constexpr (logArgumentKind<T>() == LogArgumentKind::WholeNumber) return static_cast<std::int64_t>(value);
    else return std::string_view(value);
}

enum class LogFormatProblem {
    None,
    TooFewArguments,
    TooManyArguments,
    NotAText,
    NotAWholeNumber,
    NotABooleanOrWholeNumber,
    UnknownConversion,
};

// What is wrong with `format` for arguments of these kinds, read the way the renderer reads it.
constexpr LogFormatProblem logFormatProblem(std::string_view format, const LogArgumentKind* kinds, std::size_t count) {
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (format[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t cursor = i + 1;
        bool asBoolean = false;
        if (format[cursor] == '{') {
            const std::size_t close = format.find('}', cursor);
            if (close == std::string_view::npos) continue;
            asBoolean = format.substr(cursor + 1, close - cursor - 1).find("bool") != std::string_view::npos;
            cursor = close + 1;
        }
        while (cursor < format.size() && (format[cursor] == 'l' || format[cursor] == 'z')) ++cursor;
        if (cursor >= format.size()) break;
        const char conversion = format[cursor];
        const bool wholeNumber = conversion == 'd' || conversion == 'i' || conversion == 'u';
        if (conversion != 's' && !wholeNumber) return LogFormatProblem::UnknownConversion;
        if (next == count) return LogFormatProblem::TooFewArguments;
        const LogArgumentKind kind = kinds[next++];
        if (conversion == 's' && kind != LogArgumentKind::Text) return LogFormatProblem::NotAText;
        if (wholeNumber && asBoolean && kind != LogArgumentKind::Boolean && kind != LogArgumentKind::WholeNumber)
            return LogFormatProblem::NotABooleanOrWholeNumber;
        if (wholeNumber && !asBoolean && kind != LogArgumentKind::WholeNumber) return LogFormatProblem::NotAWholeNumber;
        i = cursor;
    }
    return next == count ? LogFormatProblem::None : LogFormatProblem::TooManyArguments;
}

template <class... Args>
constexpr LogFormatProblem logFormatProblem(std::string_view format) {
    constexpr LogArgumentKind kinds[] = {logArgumentKind<Args>()..., LogArgumentKind::Unsupported};
    return logFormatProblem(format, kinds, sizeof...(Args));
}

// Not constexpr, and never defined: the check calls the one that names the fault, which stops the
// build at the call that logs.
namespace logformat {
void theFormatNeedsMoreArguments();
void theFormatTakesFewerArguments();
void aPercentSTakesAText();
void aPercentDTakesAWholeNumber();
void aBoolPercentDTakesABooleanOrAWholeNumber();
void theFormatHasAnUnknownConversion();
}  // namespace logformat

// A format string checked against the argument types Args (see above); only a constant can be one.
template <class... Args>
class CheckedLogFormat {
public:
    template <class Text>
        requires std::is_convertible_v<const Text&, std::string_view>
    consteval CheckedLogFormat(const Text& text) : text_(text) {
        switch (logFormatProblem<Args...>(text_)) {
        case LogFormatProblem::None: break;
        case LogFormatProblem::TooFewArguments: logformat::theFormatNeedsMoreArguments(); break;
        case LogFormatProblem::TooManyArguments: logformat::theFormatTakesFewerArguments(); break;
        case LogFormatProblem::NotAText: logformat::aPercentSTakesAText(); break;
        case LogFormatProblem::NotAWholeNumber: logformat::aPercentDTakesAWholeNumber(); break;
        case LogFormatProblem::NotABooleanOrWholeNumber: logformat::aBoolPercentDTakesABooleanOrAWholeNumber(); break;
        case LogFormatProblem::UnknownConversion: logformat::theFormatHasAnUnknownConversion(); break;
        }
    }

    constexpr std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

// The format parameter of a logging call: its Args are taken from the arguments, not from the format.
template <class... Args>
using LogFormat = CheckedLogFormat<std::type_identity_t<Args>...>;

}  // namespace platform
