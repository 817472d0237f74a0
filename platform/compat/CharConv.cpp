#include "platform/compat/CharConv.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace Engine::Compat::Fallback {

namespace {

// Text in a fixed buffer: the fallbacks run on frames that must not allocate (a recorded input's
// numbers).
struct Text {
    char chars[512];
    std::size_t size = 0;
    void Add(const char* text, std::size_t count) {
        count = std::min(count, sizeof chars - size);
        std::memcpy(chars + size, text, count);
        size += count;
    }
    void Add(const char* text) { Add(text, std::strlen(text)); }
    void Zeros(int count) {
        for (; count > 0 && size < sizeof chars; --count)
            chars[size++] = '0';
    }
};

std::to_chars_result Put(char* first, char* last, const char* text, std::size_t size) {
    if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, std::errc{}};
}

std::to_chars_result Put(char* first, char* last, const char* text) {
    return Put(first, last, text, std::strlen(text));
}

template <typename T> T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The fewest significant digits that read back as `value`, then the shorter of the fixed and
// the scientific forms of them (fixed on a tie), as std::to_chars writes them.
template <typename T> std::to_chars_result Shortest(char* first, char* last, T value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return Put(first, last, negative ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, negative ? "-inf" : "inf");
    if (value == 0) return Put(first, last, negative ? "-0" : "0");

    char text[64];
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadBack<T>(text) == value) break;
    }
    // text is "[-]d[.ddd]e(+|-)XX": the digits, without the point and the zeros that end them.
    const char* at = text + (negative ? 1 : 0);
    char mantissa[32];
    int count = 0;
    for (; *at && *at != 'e'; ++at)
        if (*at != '.' && count < static_cast<int>(sizeof mantissa)) mantissa[count++] = *at;
    const int exponent = std::atoi(at + 1);
    while (count > 1 && mantissa[count - 1] == '0')
        --count;

    Text scientific;
    if (negative) scientific.Add("-");
    scientific.Add(mantissa, 1);
    if (count > 1) {
        scientific.Add(".");
        scientific.Add(mantissa + 1, static_cast<std::size_t>(count - 1));
    }
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific.Add(power);

    Text fixed;
    if (negative) fixed.Add("-");
    if (exponent < 0) {
        fixed.Add("0.");
        fixed.Zeros(-exponent - 1);
        fixed.Add(mantissa, static_cast<std::size_t>(count));
    } else if (count <= exponent + 1) {
        // A whole number is written with its exact digits, as printf's %.0f does (123456792, not
        // the shortest digits padded with zeros).
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed.Add(whole);
    } else {
        fixed.Add(mantissa, static_cast<std::size_t>(exponent + 1));
        fixed.Add(".");
        fixed.Add(mantissa + exponent + 1, static_cast<std::size_t>(count - exponent - 1));
    }
    const Text& chosen = fixed.size <= scientific.size ? fixed : scientific;
    return Put(first, last, chosen.chars, chosen.size);
}

template <typename T> std::from_chars_result Read(const char* first, const char* last, T& value) {
    // strtod also takes leading spaces, '+' and hexadecimal, which from_chars does not.
    const char* start = first != last && *first == '-' ? first + 1 : first;
    if (start == last || !(std::isdigit(static_cast<unsigned char>(*start)) || *start == '.' ||
                           *start == 'i' || *start == 'I' || *start == 'n' || *start == 'N'))
        return {first, std::errc::invalid_argument};
    if (start + 1 < last && start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {
        // "0x1p3" reads as 0 followed by text.
        value = first == start ? T(0) : -T(0);
        return {start + 1, std::errc{}};
    }
    // strtod needs the text ended; one longer than any number's is cut.
    char text[512];
    const std::size_t size = std::min(static_cast<std::size_t>(last - first), sizeof text - 1);
    std::memcpy(text, first, size);
    text[size] = '\0';
    char* end = nullptr;
    errno = 0;
    T read;
    if constexpr (sizeof(T) == sizeof(float))
        read = std::strtof(text, &end);
    else
        read = std::strtod(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text);
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = read;
    return {ptr, std::errc{}};
}

} // namespace

std::to_chars_result to_chars(char* first, char* last, float value) {
    return Shortest(first, last, value);
}

std::to_chars_result to_chars(char* first, char* last, double value) {
    return Shortest(first, last, value);
}

std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format,
                              int precision) {
    if (format != std::chars_format::fixed) return {first, std::errc::invalid_argument};
    if (!std::isfinite(value)) return Shortest(first, last, value);
    char text[512];
    const int length = std::snprintf(text, sizeof text, "%.*f", precision, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text)
        return {last, std::errc::value_too_large};
    return Put(first, last, text, static_cast<std::size_t>(length));
}

std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::from_chars_result from_chars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

} // namespace Engine::Compat::Fallback
