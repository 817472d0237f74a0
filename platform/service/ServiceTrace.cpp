/*
 * Turns JSON fields into trace bodies for the sink and gives floats a double that prints as
 * shortly as they do.
 */
#include "platform/service/ServiceTrace.h"
#include "platform/compat/CharConv.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Engine {

void ServiceTrace::Write(std::string_view kind, const nlohmann::ordered_json& fields) const {
    if (_sink) _sink(kind, Body(fields));
}

std::string ServiceTrace::Body(const nlohmann::ordered_json& fields) {
    // An indent of -1 keeps the dump on one line.
    std::string text = fields.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // "{...}" -> "..."; an empty object gives an empty body.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return text.substr(1, text.size() - 2);
    return text;
}

double ServiceTrace::Decimal(float value) {
    if (!std::isfinite(value)) return value; // written as null
    char text[64];
    // The shortest text for 0.1f is 0.1, and reading that as a double avoids the tail a plain
    // widening brings in.
    const auto written = Compat::to_chars(text, text + sizeof text, value);
    double out = value;
    Compat::from_chars(text, written.ptr, out);
    return out;
}

} // namespace Engine
