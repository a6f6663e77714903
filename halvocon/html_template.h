// The markup that halvocon writes is given as printf-style templates: %s a text, %d a decimal
// integer, %03d one padded with zeros to three digits, %.2f (or %.2F) a number with two decimals,
// %% a percent sign. They are filled here the same way in every locale (a window's locale may
// write 1,50 for printf's %.2f).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace dalu {

class TemplateArg {
public:
    TemplateArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    TemplateArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    TemplateArg(const char* text) : kind_(Kind::Text), text_(text) {}
    TemplateArg(int number) : kind_(Kind::Integer), integer_(number) {}
    TemplateArg(double number) : kind_(Kind::Real), real_(number) {}

    // Appends the argument as the conversion `format` ("s", "d", "03d", ".2f") asks.
    void AppendTo(std::string& out, std::string_view format) const;

private:
    enum class Kind { Text, Integer, Real };
    Kind kind_;
    std::string_view text_;
    long long integer_ = 0;
    double real_ = 0;
};

// Appends `format` filled with `args` to `out`. The templates of this program that start with
// "%s" for the text already in the destination are written here without it: they append.
void AppendTemplate(std::string& out, std::string_view format,
                    std::initializer_list<TemplateArg> args);

}  // namespace dalu
