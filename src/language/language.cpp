/*
 * Composes texts that work with or without a translator. Translate hands the whole job, the count
 * included, to the installed function, or else fills in the English source itself. Arg then puts
 * values into the numbered places, and Capitalised adapts a phrase to the start of a sentence. The
 * translator pointer is the only shared state.
 */
#include "language.h"

#include <atomic>

namespace brenvale {
namespace {

// Read by every thread of the command line, which never installs one.
std::atomic<TTranslator> translator{nullptr};

void Replace(std::string& text, std::string_view place, std::string_view by) {
    // The search resumes after the inserted text, so a replacement that contains the place is not
    // replaced again.
    for (std::size_t at = text.find(place); at != std::string::npos;
         at = text.find(place, at + by.size())) {
        text.replace(at, place.size(), by);
    }
}

} // namespace

void InstallTranslator(TTranslator installed) {
    translator.store(installed, std::memory_order_release);
}

std::string Translate(const char* context, const char* source, const char* disambiguation, int n) {
    if (const TTranslator installed = translator.load(std::memory_order_acquire)) {
        return installed(context, source, disambiguation, n);
    }
    std::string text(source);
    // A negative n means the text has no count: "%n" and "(s)" then stay as written. Zero takes
    // the plural, so "%n cell(s)" becomes "0 cells".
    if (n >= 0) {
        Replace(text, "%n", std::to_string(n));
        Replace(text, "(s)", n == 1 ? "" : "s");
    }
    return text;
}

std::string Arg(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // args.size() stands for "no place here". With two arguments, "%3" gives index 2, which is
        // not below 2, so both characters are copied. One digit is read: "%12" is the first
        // argument followed by "2".
        const std::size_t place =
            text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9'
                ? static_cast<std::size_t>(text[i + 1] - '1')
                : args.size();
        if (place < args.size()) {
            result += *(args.begin() + place);
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string Capitalised(std::string text) {
    if (text.empty()) {
        return text;
    }
    // Plain char may be signed, and the bytes from 0x80 up would then compare as negative.
    auto& first = reinterpret_cast<unsigned char&>(text[0]);
    if (first >= 'a' && first <= 'z') {
        first = static_cast<unsigned char>(first - 'a' + 'A');
    } else if (text.size() >= 2) {
        // UTF-8: а-п is D0 B0-BF, р-я D1 80-8F, ё D1 91; А-П D0 90-9F, Р-Я D0 A0-AF, Ё D0 81.
        auto& second = reinterpret_cast<unsigned char&>(text[1]);
        if (first == 0xD0 && second >= 0xB0 && second <= 0xBF) {
            second = static_cast<unsigned char>(second - 0x20);
        } else if (first == 0xD1 && second >= 0x80 && second <= 0x8F) {
            // The capitals of this range have the other lead byte, so both bytes change: р, D1 80,
            // becomes Р, D0 A0.
            first = 0xD0;
            second = static_cast<unsigned char>(second + 0x20);
        } else if (first == 0xD1 && second == 0x91) {
            first = 0xD0;
            second = 0x81;
        }
    }
    return text;
}

} // namespace brenvale
