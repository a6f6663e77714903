/*
 * Fills a printf-style template into a string. AppendTemplate copies the literal text, turns %%
 * into %, and hands the specification between each % and its conversion letter to the next
 * argument's AppendTo. A conversion past the last argument writes nothing, arguments left over are
 * ignored, and a % with no letter after it is copied as it stands.
 */
#include "halvocon/html_template.h"

#include <charconv>
#include <cmath>

namespace dalu {

void TemplateArg::AppendTo(std::string& out, std::string_view format) const {
    // An empty specification counts as 's'. Text arguments ignore the conversion altogether.
    const char conversion = format.empty() ? 's' : format.back();
    if (kind_ == Kind::Text) {
        out += text_;
        return;
    }
    if (conversion == 'f' || conversion == 'F') {
        const double value = kind_ == Kind::Real ? real_ : static_cast<double>(integer_);
        char text[64];
        if (!std::isfinite(value)) {
            out += value != value ? "nan" : value < 0 ? "-inf" : "inf";
            return;
        }
        // to_chars with fixed notation and precision 2 does not depend on the locale: 1.5 gives
        // "1.50". Non-finite values are dealt with before it.
        const auto result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
        out.append(text, result.ptr);
        return;
    }
    // A Real given to %d is truncated toward zero by the cast.
    const long long value = kind_ == Kind::Integer ? integer_ : static_cast<long long>(real_);
    std::string digits = std::to_string(value < 0 ? -value : value);
    // "03d": at least three digits, zeros in front.
    if (format.size() >= 2 && format[0] == '0') {
        // The width is the single digit after the 0 and includes the sign: -5 with "03d" gives
        // digits "5", and since 1 + 1 < 3 one zero is added, giving "-05".
        const std::size_t width = static_cast<std::size_t>(format[1] - '0');
        const std::size_t sign = value < 0 ? 1 : 0;
        if (digits.size() + sign < width) digits.insert(0, width - digits.size() - sign, '0');
    }
    if (value < 0) out += '-';
    out += digits;
}

void AppendTemplate(std::string& out, std::string_view format,
                    std::initializer_list<TemplateArg> args) {
    const TemplateArg* arg = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, percent - i));
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            out += '%';
            i = percent + 2;
            continue;
        }
        // The conversion runs to its letter: s, d, f or F.
        std::size_t end = percent + 1;
        // The specification runs up to the first s, d, f or F.
        while (end < format.size() && std::string_view("sdfF").find(format[end]) ==
                                          std::string_view::npos) {
            ++end;
        }
        if (end == format.size()) {
            out.append(format.substr(percent));
            break;
        }
        if (arg != args.end()) {
            arg->AppendTo(out, format.substr(percent + 1, end - percent));
            ++arg;
        }
        i = end + 1;
    }
}

}  // namespace dalu
