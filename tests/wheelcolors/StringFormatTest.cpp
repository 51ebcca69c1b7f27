// Formats from the string table filled with arguments: the directives the screens use, rounding, and
// formats that ask for more than they are given.
#include <gtest/gtest.h>

#include "StringFormat.h"

namespace {

struct FormatCase {
    const char* name;
    const char* format;
    QVariantList arguments;
    const char* expected;
    // GoogleTest finds this function through the type's namespace and prints the case name in a
    // failure, in place of a dump of the struct's bytes.
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class StringFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(StringFormat, FillsDirectivesInOrder)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(platform::stringWithFormat(QString::fromUtf8(c.format), c.arguments), QString::fromUtf8(c.expected));
}

// The three RGB numbers tell rounding to even from rounding up: 127.5 and 128.5 both give 128,
// where rounding halves up would give 129 for the second. An argument that is missing leaves the
// text around its directive standing, so "%@ and %@ and %0.f" with one argument keeps both "and"s
// and its last space. The last argument turns each name into part of a test name, so names must be
// unique and use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringFormat,
    ::testing::Values(FormatCase{"RgbHalvesToEven", "RGB %0.f, %0.f, %0.f", {127.5, 128.5, 0.49}, "RGB 128, 128, 0"},
                      FormatCase{"TextAndPrecision", "%@ is %.2f", {QStringLiteral("Pi"), 3.14159}, "Pi is 3.14"},
                      FormatCase{"PercentSigns", "%0.f%%", {42.0}, "42%"},
                      FormatCase{"Degrees", "%0.f°", {359.6}, "360°"},
                      FormatCase{"WholeNumbers", "%i of %d", {3, 7}, "3 of 7"},
                      FormatCase{"MissingArgumentsGiveNothing", "%@ and %@ and %0.f", {QStringLiteral("one")}, "one and  and "},
                      FormatCase{"UnknownDirectivesGiveNothing", "a%nb%sc", {1, 2}, "abc"},
                      FormatCase{"LonePercentAtTheEnd", "50%", {}, "50"},
                      FormatCase{"NotANumber", "%0.f", {QStringLiteral("x")}, "0"},
                      FormatCase{"HugePrecisionIsBounded", "%.999f", {1.0}, "1.0000000000000000000000000000000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
