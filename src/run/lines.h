// The four result lines' names, which the stored singles' run and the values as typed share.
#pragma once

#include <array>
#include <language.h>
#include <string>
#include <string_view>

namespace brenvale {

// The result lines' prefixes, in the order of TDispersionResult, in English (translated as
// "Result": PrefixText). Without their " : " they name the indices (ResultName).
inline constexpr std::array<std::string_view, 4> ResultPrefix = {
    BRENVALE_TRANSLATE_NOOP("Result", "Factor influence : "),
    BRENVALE_TRANSLATE_NOOP("Result", "Factor influence mistake : "),
    BRENVALE_TRANSLATE_NOOP("Result", "Casual influence : "),
    BRENVALE_TRANSLATE_NOOP("Result", "Relation of deviathes : ")};

// The names statisticians give the same four: eta squared, its standard error, one less it, and
// Fisher's F.
inline constexpr std::array<std::string_view, 4> StatisticalName = {
    "\xCE\xB7\xC2\xB2", BRENVALE_TRANSLATE_NOOP("Result", "SE of \xCE\xB7\xC2\xB2"),
    "1 \xE2\x88\x92 \xCE\xB7\xC2\xB2", "F"};

//   ResultName(3) -> "Relation of deviathes"
constexpr std::string_view ResultName(std::size_t index) {
    std::string_view prefix = ResultPrefix.at(index);
    prefix.remove_suffix(3); // " : "
    return prefix;
}

// The same three in the program's language, as the window and its report show them.
//   PrefixText(3) -> "Relation of deviathes : ";  NameText(3) -> "Relation of deviathes"
inline std::string PrefixText(std::size_t index) {
    return Translate("Result", ResultPrefix.at(index).data());
}
inline std::string NameText(std::size_t index) {
    std::string name = PrefixText(index);
    if (name.ends_with(" : ")) {
        name.resize(name.size() - 3);
    }
    return name;
}
inline std::string StatisticalNameText(std::size_t index) {
    return index == 1 ? Translate("Result", StatisticalName[1].data())
                      : std::string(StatisticalName.at(index));
}

} // namespace brenvale
