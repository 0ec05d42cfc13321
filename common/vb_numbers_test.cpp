/*
 * Holds the number conversions to fixed tables of edge cases and to large sweeps of generated
 * values. For the sweeps, referencePlain and referenceVal work out the expected result step by
 * step with the C library's own formatting and reading, so the shortcuts in the tested code
 * (digits from a scaled product, short decimals by one division) must agree with the long way. The
 * expected Str$ texts of the sweeps are derived from the plain ones. Each test builds its own
 * data, so the tests need no order among themselves.
 */
#include "common/vb_numbers.h"

#include "common/music/music_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {
namespace {

// The general form as the C library's "%.*e" gives it, the reference for the
// texts of vbPlain.
std::string referencePlain(double value, Precision precision) {
    // Narrowing comes first, since the digits must be those of the value the type holds: 1/3 as a
    // single is 0.33333334..., not the double's 0.3333333333333333.
    double v = precision == Precision::Single ? static_cast<float>(value) : value;
    // Also true for -0, which therefore gets no sign.
    if (v == 0) return "0";
    int digits = precision == Precision::Single ? 7 : 15;
    // No comparison with NaN is true, so a NaN has no sign here even when its sign bit is set.
    std::string sign = v < 0 ? "-" : "";
    double magnitude = std::fabs(v);
    if (std::isinf(magnitude)) return sign + "1.#INF";
    if (std::isnan(magnitude)) return sign + "1.#QNAN";
    char buf[64];
    // One digit stands before the point, so digits - 1 decimals make 7 or 15 significant ones.
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, magnitude);
    std::string text(buf);
    auto e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    // Leaves out the point at index 1: in "1.234568e+07" the "e" is at 8, so "1" and the six
    // characters from index 2 join to "1234568".
    std::string mantissa = text.substr(0, 1) + text.substr(2, e - 2);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    // The exponent is read from the rounded text, so a value that rounds up to the next power of
    // ten is already judged by its new size.
    if (exponent < -4 || exponent >= digits) {
        std::string out = mantissa.substr(0, 1);
        if (mantissa.size() > 1) out.append(1, '.').append(mantissa, 1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + out + exp;
    }
    // 0.05 has mantissa "5" and exponent -2, which asks for one zero after the point.
    if (exponent < 0) return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    auto whole = static_cast<std::size_t>(exponent + 1);
    // 100 has mantissa "1" and exponent 2: three whole digits, so the two zeros trimmed above are
    // put back.
    if (mantissa.size() <= whole) return sign + mantissa + std::string(whole - mantissa.size(), '0');
    // 12.5 has mantissa "125" and exponent 1, so the point goes in after two digits.
    return sign + mantissa.substr(0, whole) + "." + mantissa.substr(whole);
}

TEST(VbStr, WritesNumbersAsReportsPrintThem) {
    const auto S = Precision::Single;
    const auto D = Precision::Double;
    // The str and plain columns differ only in the sign position and the zero before the point.
    // Rows sit on both sides of each switch to the exponent form: 0.0001 stays plain and 0.00001
    // does not; 1234567 as a single keeps its digits, while 12345678 needs an eighth and becomes
    // 1.234568E+07.
    struct Case {
        double value;
        Precision precision;
        const char* str;
        const char* plain;
    } cases[] = {
        {5, D, " 5", "5"},
        {-5, D, "-5", "-5"},
        {0, D, " 0", "0"},
        {-0.0, D, " 0", "0"},
        {0.5, D, " .5", "0.5"},
        {-0.25, D, "-.25", "-0.25"},
        {12.5, S, " 12.5", "12.5"},
        {12.3, S, " 12.3", "12.3"},  // the single 12.3 is 12.3000002
        {12.3, D, " 12.3", "12.3"},
        {1.0 / 3, S, " .3333333", "0.3333333"},
        {1.0 / 3, D, " .333333333333333", "0.333333333333333"},
        {2.0 / 3, S, " .6666667", "0.6666667"},
        {32767, S, " 32767", "32767"},
        {1234567, S, " 1234567", "1234567"},
        {12345678, S, " 1.234568E+07", "1.234568E+07"},
        {123456789012345.0, D, " 123456789012345", "123456789012345"},
        {1e15, D, " 1E+15", "1E+15"},
        {-2.5e20, D, "-2.5E+20", "-2.5E+20"},
        {0.0001, D, " .0001", "0.0001"},
        {0.00001, D, " 1E-05", "1E-05"},
        {-1.5e-5, S, "-1.5E-05", "-1.5E-05"},
        {100, D, " 100", "100"},
        {9.9999999, S, " 10", "10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vbStr(c.value, c.precision), c.str) << c.value;
        EXPECT_EQ(vbPlain(c.value, c.precision), c.plain) << c.value;
        // Starts with a character and takes both forms in turn, so an append that replaced the
        // text already there would show.
        std::string joined = "x";
        appendStr(joined, c.value, c.precision);
        appendPlain(joined, c.value, c.precision);
        EXPECT_EQ(joined, std::string("x") + c.str + c.plain) << c.value;
    }
}

// Numbers of every kind the files hold (item parameters, sizes, positions,
// quotients, values at the edges of both precisions), each text as the C
// library's formatting gives it.
TEST(VbStr, EveryTextIsTheLibrarysGeneralForm) {
    // The fixed seed makes the generator repeat its sequence, so a failing value turns up again on
    // the next run.
    std::mt19937_64 random(20261227);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<int> small(-100000, 100000);
    std::uniform_int_distribution<int> scale(0, 6);
    // Seven divisors for the indexes 0 to 6 that `scale` draws. Division by 16 or 32 is exact in
    // binary; by 10 or 100 it mostly is not, which exercises the rounding of the last digit.
    const double powers[] = {1, 10, 100, 1000, 16, 32, 1e6};
    // Limits of both types, values just under a power of ten that may carry into a new digit, the
    // bounds of the exponent form, and whole numbers around 1E+7, 1E+15 and 2^53.
    std::vector<double> values = {std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::min(),
                                  9.9999995,
                                  0.99999995,
                                  999999.95,
                                  99999999999999.95,
                                  1e-4,
                                  9.99999e-5,
                                  1e7,
                                  9999999.5,
                                  std::numeric_limits<double>::infinity(),
                                  std::nan(""),
                                  999999999999999,
                                  1e15,
                                  1e15 + 2,
                                  9999999,
                                  10000001,
                                  9007199254740993.0,
                                  4294967296,
                                  -2147483648.0};
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t b = bits(random);
        double any;
        // Random bits taken as a double spread over all exponents, so very large, very small and
        // subnormal values come up, and NaN as well.
        std::memcpy(&any, &b, sizeof any);
        values.push_back(any);
        values.push_back(small(random) / powers[scale(random)]);
        values.push_back(static_cast<double>(static_cast<float>(small(random)) / 7.0f));
        // The shift is 0 to 63, never the full width, which would be undefined. It varies the
        // length of the number; only an unshifted value can turn negative in the cast.
        values.push_back(static_cast<double>(static_cast<std::int64_t>(b >> (b % 64))));  // whole, of every size
    }
    for (double v : values)
        for (Precision p : {Precision::Single, Precision::Double}) {
            std::string want = referencePlain(v, p);
            // ASSERT ends the test at the first mismatch instead of reporting thousands of them.
            ASSERT_EQ(vbPlain(v, p), want) << v;
            std::string str = vbStr(v, p);
            // Turns the plain form into Str$: "-0.25" loses its sign, then its zero, and gets the
            // sign back as "-.25". A plain "0" has no point, so it keeps its digit.
            std::string unsigned_ = want.starts_with('-') ? want.substr(1) : want;
            if (unsigned_.starts_with("0.")) unsigned_.erase(0, 1);
            ASSERT_EQ(str, want == "0" ? " 0" : (want.starts_with('-') ? "-" : " ") + unsigned_) << v;
        }
}

// Singles whose plain form has no exponent take their digits from an exact
// scaled product: every single near the powers of ten and the rounding edges,
// the halves at the eighth digit of every size (which round to the even
// neighbour), and a sweep of the whole range, each as the C library gives it.
TEST(VbPlainSingle, EveryPlainSingleIsTheLibrarysForm) {
    std::vector<float> values;
    // Adds the `steps` nearest floats on each side of x, not x itself. Each assignment moves the
    // walk on as it stores the value.
    auto around = [&values](float x, int steps) {
        float up = x, down = x;
        for (int i = 0; i < steps; ++i) {
            values.push_back(up = std::nextafter(up, 1e30f));
            values.push_back(down = std::nextafter(down, 0.0f));
        }
    };
    // The edges run from 1E-06 past 1E+07, beyond the plain range at both ends, so the change
    // between scaled digits and library digits is crossed too. Repeated multiplication may drift
    // by a few floats, which 3000 steps cover.
    for (float edge = 1e-6f; edge < 1e8f; edge *= 10) around(edge, 3000);
    for (float edge : {9.9999995f, 0.99999995f, 999999.95f, 9999999.5f, 9.99995e-5f, 1.2345675f, 524288.25f})
        around(edge, 3000);
    // n / 2^j has j decimals, the last a 5: a half at the eighth digit where n has 8 - j digits.
    for (int j = 1; j <= 24; ++j)
        for (std::uint32_t n = 1; n < 20000; n += 2) {
            // n is odd, so the fraction cannot be reduced, and ldexp only changes the exponent, so
            // the value is exact.
            values.push_back(std::ldexp(static_cast<float>(n), -j));
            // n + 9999000 is still odd and stays below 2^24, so a float holds it exactly. With n =
            // 1 and j = 1 it gives 4999500.5, a true half at the eighth digit, which goes to the
            // even 4999500.
            values.push_back(std::ldexp(static_cast<float>(n + 9999000), -j));
        }
    // The bit patterns of positive floats rise with their values, so counting through the integers
    // walks the range in order. A step of 1999 takes about 167,000 of them, spread evenly over the
    // floats rather than over the number line.
    std::uint32_t from = 0, to = 0;
    float low = 1e-5f, high = 1e7f;
    std::memcpy(&from, &low, sizeof low);
    std::memcpy(&to, &high, sizeof high);
    for (std::uint32_t b = from; b <= to; b += 1999) {
        float f = 0;
        std::memcpy(&f, &b, sizeof f);
        values.push_back(f);
    }
    // The values are all positive, so -f adds the negative half without repeating any.
    for (float f : values)
        for (float v : {f, -f}) {
            std::string want = referencePlain(v, Precision::Single);
            ASSERT_EQ(vbPlain(v, Precision::Single), want) << v;
            std::string text;
            appendPlain(text.append("x"), v, Precision::Single);
            ASSERT_EQ(text, "x" + want) << v;
            std::string str = vbStr(v, Precision::Single);
            std::string digits = want.starts_with('-') ? want.substr(1) : want;
            if (digits.starts_with("0.")) digits.erase(0, 1);
            // No value in this list is zero, so the sign alone decides the first character and "
            // 0" needs no case of its own.
            ASSERT_EQ(str, (v < 0 ? "-" : " ") + digits) << v;
        }
}

// The printf form "%.7G" (the music messages' singleText) and the single's plain
// form agree on every finite number but -0; the two spell -0, infinities and NaN
// differently, so each keeps its own form for those.
TEST(VbPlainSingle, WhereThePrintfFormDiffers) {
    // Only the last three rows, -0, infinity and NaN, have different texts in the two columns.
    // They guard against replacing one function with the other.
    struct Case {
        float value;
        const char* printf;
        const char* plain;
    } cases[] = {
        {0.5f, "0.5", "0.5"},
        {-0.25f, "-0.25", "-0.25"},
        {12345678.0f, "1.234568E+07", "1.234568E+07"},
        {1e7f, "1E+07", "1E+07"},
        {0.0001f, "0.0001", "0.0001"},
        {1.5e-5f, "1.5E-05", "1.5E-05"},
        {0.1f, "0.1", "0.1"},
        {16.00001f, "16.00001", "16.00001"},
        {3.4e38f, "3.4E+38", "3.4E+38"},
        {-0.0f, "-0", "0"},
        {std::numeric_limits<float>::infinity(), "INF", "1.#INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NAN", "1.#QNAN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(music::singleText(c.value), c.printf) << c.value;
        EXPECT_EQ(vbPlainSingle(c.value), c.plain) << c.value;
    }
}

// Str$ of a whole-number variable has every digit; the double's Str$ agrees
// below 1E+15 and takes the exponent form from there.
TEST(VbStrWhole, EveryDigitWithTheSignPosition) {
    // The last two rows show the two functions part: 1000000000000000 keeps all its digits as a
    // whole number but becomes 1E+15 as a double. The smallest long long is -2^63, which a double
    // holds exactly, so only the cut to 15 digits changes its text.
    struct Case {
        long long value;
        const char* whole;
        const char* str;
    } cases[] = {
        {0, " 0", " 0"},
        {7, " 7", " 7"},
        {-12, "-12", "-12"},
        {-2, "-2", "-2"},
        {2147483647, " 2147483647", " 2147483647"},
        {999999999999999, " 999999999999999", " 999999999999999"},
        {1000000000000000, " 1000000000000000", " 1E+15"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808", "-9.22337203685478E+18"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vbStrWhole(c.value), c.whole) << c.value;
        EXPECT_EQ(vbStr(static_cast<double>(c.value)), c.str) << c.value;
    }
}

TEST(VbVal, ReadsTheLeadingNumber) {
    // Blanks go before reading, so "1615 198th" joins to 1615198 and stops at the "t". A carriage
    // return is not dropped, so "\r5" has no leading number. "&HFFFF" has four digits and is taken
    // as 16 bits, -1; "&hFFFFF" has five and is taken as 32 bits, 1048575. "&17" without a letter
    // is octal: 8 + 7 = 15.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12},
        {"  -3.5e2x", -350},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+7", 7},
        {"1 000", 1000},
        {" 1615 198th Street N.E.", 1615198},
        {"\t\n42", 42},
        {"1,5", 1},
        {"1.2.3", 1.2},
        {"2D3", 2000},
        {"1e", 1},
        {"1e+", 1},
        {"1E-2", 0.01},
        {"&HFF", 255},
        {"&HFFFF", -1},
        {"&hFFFFF", 1048575},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&17", 15},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"--5", 0},
        {"\r5", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(vbVal(c.text), c.value) << c.text;
    // The exponent sends this text past the short reading to strtod, which overflows to an
    // infinity.
    EXPECT_TRUE(std::isinf(vbVal("1e400")));
}

// Val of a decimal text read in full: blanks, tabs and line feeds dropped, the
// leading number taken character by character and read by the C library.
double referenceVal(std::string_view text) {
    // Blanks go first, so a number split by them, even between sign and digits, is read as one.
    std::string s;
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n') s += ch;
    std::size_t i = 0;
    auto digit = [&] { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    auto at = [&](char a, char b) { return i < s.size() && (s[i] == a || s[i] == b); };
    std::string number;
    if (at('-', '+')) number += s[i++];
    // Counts the digits on both sides of the point, so ".5" and "5." are numbers while "." and "-"
    // give a plain 0.
    std::size_t digits = 0;
    for (; digit(); ++i, ++digits) number += s[i];
    if (at('.', '.')) {
        number += s[i++];
        for (; digit(); ++i, ++digits) number += s[i];
    }
    if (digits == 0) return 0;
    if (at('e', 'E') || at('d', 'D')) {
        std::size_t mark = i++;
        // Gathered apart and joined only once a digit follows, so "1e+" stays 1. Writing "e" also
        // turns a D exponent into one strtod understands.
        std::string exponent = "e";
        if (at('-', '+')) exponent += s[i++];
        if (digit()) {
            for (; digit(); ++i) exponent += s[i];
            number += exponent;
        } else {
            i = mark;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

// Texts of every shape a number takes in the files and fields: signs, blanks,
// leading zeros, points anywhere, up to 18 digits, exponents and what follows.
TEST(VbVal, EveryDecimalTextReadsAsTheFullReadingReadsIt) {
    std::mt19937_64 random(20261227);
    // Repeated empty strings make the plain cases come up more often. "- " puts a blank between
    // sign and digits, which only the full reading takes; "-+" leaves no number at all.
    const char* leads[] = {"", "", "", " ", "\t", "  ", "\n"};
    const char* signs[] = {"", "", "-", "+", "- ", "-+"};
    const char* follows[] = {"",   "",  "",  " ",  "x",   "l",  ".", ",5",  " 7",   "e5",   "E-3",
                             "d2", "D", "e", "e+", " lw", "\r", ")", "0 m", "E400", "e-400"};
    auto pick = [&](const auto& list) { return std::string(list[random() % std::size(list)]); };
    // Fifteen nines are the longest text for the short reading and sixteen go to the full one.
    // 0.1, 2.675 and 1.005 have no exact double, so the division must round just as strtod does.
    std::vector<std::string> texts = {"",
                                      "-",
                                      "+",
                                      ".",
                                      "-.",
                                      "-0",
                                      "+0",
                                      "-0.000",
                                      "0",
                                      ".5",
                                      "5.",
                                      "-.5",
                                      "999999999999999",
                                      "9999999999999999",
                                      "123456789012.345",
                                      "0.1",
                                      "0.3",
                                      "2.675",
                                      "1.005",
                                      "-20569",
                                      "12685",
                                      "26.7067",
                                      ".01800"};
    for (int n = 0; n < 300000; ++n) {
        std::string digits;
        // Zero to 18 digits, on both sides of the 15-digit limit.
        for (std::uint64_t count = random() % 19; count > 0; --count) digits += static_cast<char>('0' + random() % 10);
        // The position may equal the size, so the point can also come last, or stand alone when
        // there are no digits.
        if (random() % 2 == 0) digits.insert(random() % (digits.size() + 1), 1, '.');
        texts.push_back(pick(leads) + pick(signs) + digits + pick(follows));
    }
    for (const std::string& text : texts) {
        double want = referenceVal(text);
        double got = vbVal(text);
        // Compares the bits, since == would take -0 and 0 as equal and "-0" must keep its sign.
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "'" << text << "' " << got << " / " << want;
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Negative halves test the step from the floor: -2.5 has floor -3, which is odd, so it goes up
    // to -2; -3.5 has floor -4, which is even and stays.
    struct Case {
        double value, rounded;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},  {-2.5, -2},
                 {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(VbCIntAndCLng, RoundHalfToEvenAndRefuseWhatDoesNotFit) {
    // The range is checked after rounding: 32767.4 becomes 32767 and fits, while 32767.5 goes to
    // the even 32768 and does not. -32768.5 goes to -32768, which still fits.
    EXPECT_EQ(vbCInt(32767.4), 32767);
    EXPECT_EQ(vbCInt(-32768.5), -32768);
    EXPECT_EQ(vbCInt(2.5), 2);
    EXPECT_FALSE(vbCInt(32767.5));
    EXPECT_FALSE(vbCInt(-32769));
    // NaN fails both range comparisons, so it is refused before the cast to an integer.
    EXPECT_FALSE(vbCInt(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(vbCLng(2147483647.0), 2147483647);
    EXPECT_EQ(vbCLng(-2147483648.5), -2147483648LL);
    EXPECT_FALSE(vbCLng(2147483647.5));
    EXPECT_FALSE(vbCLng(std::numeric_limits<double>::infinity()));
}

TEST(VbVal, ASettingsValueReadsOnlyTheNumberAtItsStart) {
    // "- 1" is where the two rules part: here the sign must touch its digits, so the result is 0,
    // while the language's reading gives -1.
    struct {
        const char* text;
        double value;
    } cases[] = {{"", 0},     {"abc", 0}, {"  12abc", 12}, {"-3.5x", -3.5}, {".8", 0.8},     {"1.5e2", 150},
                 {"2D1", 20}, {"1e", 1},  {"+7", 7},       {"- 1", 0},      {"201.1", 201.1}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(vbVal(c.text, ValRule::SettingsValue), c.value) << c.text;
}

TEST(VbCInt, RoundsHalvesToEvenAndRefusesOverflow) {
    // An optional equals a plain number only when it holds one, so each row also checks that the
    // value was not refused.
    EXPECT_EQ(vbCInt(1.5), 2);
    EXPECT_EQ(vbCInt(2.5), 2);
    EXPECT_EQ(vbCInt(-2.5), -2);
    EXPECT_EQ(vbCInt(32767.4), 32767);
    EXPECT_EQ(vbCInt(99999), std::nullopt);
}

TEST(TextToBoolean, TakesTrueFalseAndNumbers) {
    EXPECT_EQ(textToBoolean("TRUE"), true);
    EXPECT_EQ(textToBoolean("false"), false);
    EXPECT_EQ(textToBoolean("0"), false);
    EXPECT_EQ(textToBoolean("-1"), true);
    EXPECT_EQ(textToBoolean("yes"), std::nullopt);
    // The whole text must be a number here, although vbVal would read the leading 1.
    EXPECT_EQ(textToBoolean("1abc"), std::nullopt);
}

}  // namespace
}  // namespace kiv
