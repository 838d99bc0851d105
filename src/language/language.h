// The language of the texts composed below the windows: the analysis's failures, the run's
// sentences and table names, the data file reader's refusals. Standard C++ only. They are
// English, the program's source language, unless the windows install a translator; the command
// line never does, so that what scripts parse stays English under every locale.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text that Translate() is given later, for the translation tools (lupdate reads it as
// QT_TRANSLATE_NOOP); its value is the text itself.
//   BRENVALE_TRANSLATE_NOOP("Result", "Casual influence : ") -> "Casual influence : "
#define BRENVALE_TRANSLATE_NOOP(context, text) text

namespace brenvale {

// A text in the program's language, UTF-8, with %n replaced by n where n >= 0; the source itself
// where there is no translation. QCoreApplication::translate is one.
using TTranslator = std::string (*)(const char* context, const char* source,
                                    const char* disambiguation, int n);

// Installed once, before any text is composed; nullptr gives English back.
void InstallTranslator(TTranslator translator);

// The text in the program's language (lupdate reads calls to it as QCoreApplication::translate).
// Without a translator, the source with %n replaced by n, and "(s)" made the English plural.
//   Translate("Run", "y is constant") -> "y is constant"
//   Translate("DataFile", "%n cell(s)", nullptr, 1) -> "1 cell";  n = 3 -> "3 cells"
std::string Translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1);

// %1 to %9 replaced by the arguments, in one pass, so that an argument holding "%2" stays as it
// is; a place without an argument stays too.
//   Arg("group %1 of %2", {"2", "3"}) -> "group 2 of 3";  Arg("'%1'", {"%2"}) -> "'%2'"
std::string Arg(std::string_view text, std::initializer_list<std::string_view> args);

// The text with its first letter a capital, for a phrase that starts a sentence: ASCII and the
// Cyrillic of the Russian alphabet; anything else unchanged.
//   "all x are equal" -> "All x are equal";  "все x равны" -> "Все x равны"
std::string Capitalised(std::string text);

} // namespace brenvale
