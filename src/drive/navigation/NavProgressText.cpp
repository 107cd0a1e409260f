/*
 * Converts route progress to and from one line of text, such as \"A:True:250.5|B:False:80|\".
 * Write ends each record with a bar and separates its three fields with colons; Read splits in the
 * same order and skips entries that do not fit. Lengths use the same format under any locale.
 */
#include "drive/navigation/NavProgressText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace lh {

namespace {

constexpr char kEntryEnd = '|';
constexpr char kFieldSeparator = ':';

std::string_view Trim(std::string_view text) {
    // The cast is needed because isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Text other than \"True\", in any letter case, reads as not completed.
bool ReadFlag(std::string_view text) {
    return EqualsIgnoringCase(Trim(text), "True");
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // The rest after the last separator is a part too, so even empty text yields one empty
            // part.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::string NavProgressText::WriteLength(float metres) {
    std::array<char, 32> buffer{};
    // Without a precision, to_chars writes the shortest digits that read back as the same float.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), metres);
    return std::string(buffer.data(), written.ptr);
}

float NavProgressText::ReadLength(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return 0.0f;
    std::string number(text);
    const bool hasPoint = number.find('.') != std::string::npos;
    const auto comma = std::count(number.begin(), number.end(), ',');
    // A single comma is taken as the decimal point, so \"12,5\" reads as 12.5. \"1,234.5\" is
    // ambiguous and gives 0.
    if (comma > 1 || (comma == 1 && hasPoint)) return 0.0f;
    std::replace(number.begin(), number.end(), ',', '.');
    float value = 0.0f;
    const char* end = number.data() + number.size();
    const auto read = std::from_chars(number.data(), end, value);
    // The whole text must be a number: \"12km\" gives 0, not 12.
    if (read.ec != std::errc() || read.ptr != end) return 0.0f;
    // from_chars also accepts \"inf\" and \"nan\", which are no lengths.
    if (!std::isfinite(value) || value < 0.0f) return 0.0f;
    return value;
}

std::string NavProgressText::Write(const std::vector<NavPercentage>& records) {
    std::string text;
    for (const NavPercentage& record : records) {
        // A name containing a separator would split wrongly on reading, so its record is left out.
        if (record.Name.find_first_of(":|") != std::string::npos) continue;
        text += record.Name;
        text += kFieldSeparator;
        text += record.Completed ? "True" : "False";
        text += kFieldSeparator;
        text += WriteLength(record.Lenght);
        text += kEntryEnd;
    }
    return text;
}

std::vector<NavPercentage> NavProgressText::Read(std::string_view text) {
    std::vector<NavPercentage> records;
    if (text.empty()) return records;
    for (std::string_view entry : Split(text, kEntryEnd)) {
        // The bar after the last record leaves an empty part at the end.
        if (entry.empty()) continue;
        const std::vector<std::string_view> fields = Split(entry, kFieldSeparator);
        if (fields.size() != 3 || fields[0].empty()) continue;
        // An unreadable length does not drop the record; it is kept with length 0.
        records.push_back(
            NavPercentage{std::string(fields[0]), ReadFlag(fields[1]), ReadLength(fields[2])});
    }
    return records;
}

}  // namespace lh
