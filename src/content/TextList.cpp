/*
 * Turns the small comma-separated notations of the content tables into strings and numbers. Split
 * does the cutting and trimming, the two converters accept a text when all of it is a number, and
 * ReadCountOrRange combines them.
 */
#include "content/TextList.h"

#include "engine/Random.h"

#include <charconv>
#include <cmath>

namespace cardmath {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<std::string> TextList::Split(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    // A trailing comma leaves start equal to the size, which yields one last empty entry that is
    // dropped; without a further comma, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        std::string_view entry = Trim(text.substr(start, comma - start));
        if (!entry.empty())
            out.emplace_back(entry);
        start = comma + 1;
    }
    return out;
}

std::optional<int32_t> TextList::ToInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to reach the end rejects "12a"; a number too large for int32_t sets ec
    // and gives none.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> TextList::ToFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

int32_t TextList::ReadCountOrRange(std::string_view text) {
    std::vector<std::string> parts = Split(text);
    // Split has dropped empty entries, so "5," also arrives here as one part.
    if (parts.size() == 1)
        return ToInt(parts[0]).value_or(0);
    if (parts.size() != 2)
        return 0;
    std::optional<int32_t> lo = ToInt(parts[0]);
    std::optional<int32_t> hi = ToInt(parts[1]);
    if (!lo || !hi)
        return 0;
    return engine::Random::Range(*lo, *hi);
}

}  // namespace cardmath
