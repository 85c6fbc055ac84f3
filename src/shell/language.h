#pragma once
#include <cstdint>

// The interface language: 0 English, 1 French.
namespace t4e {

// Puts a language in force: G:Language, the name of the Lookup file
// ("English.TPS" / "French.TPS"), Qt's English or French conventions for numbers
// and dates, and the program's French translations (every translations/*.qm of the shared files and Qt's
// own) installed or removed. Texts built afterwards follow it; the file layer's
// messages follow G:Language when they are shown.
void applyLanguage(uint8_t language);

// The language switch of File > "&Français" / "&English": the other language is
// put in force and written to the setting Global / Language. Returns it.
uint8_t switchLanguage();

}  // namespace t4e
