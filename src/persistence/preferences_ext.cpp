// Bool and double encodings over PreferenceStore; numbers use the "C" format whatever the locale.
#include "persistence/preferences_ext.h"

#include <fmt/format.h>

#include "platform/core/decimal_text.h"
#include "platform/store/preference_store.h"

namespace ulvo {

void PreferencesExt::SetBool(std::string_view name, bool value) {
    PreferenceStore::Default().SetInt(name, value ? 1 : 0);
}

bool PreferencesExt::GetBool(std::string_view name) { return PreferenceStore::Default().GetInt(name, 0) == 1; }

bool PreferencesExt::GetBool(std::string_view name, bool defaultValue) {
    // Only a missing key reads as the default; anything stored but the integer 1 is false (a
    // "Tutorial" written as a text must not bring the booklet back).
    const PreferenceStore& store = PreferenceStore::Default();
    if (!store.HasKey(name)) return defaultValue;
    return store.GetInt(name, 0) == 1;
}

void PreferencesExt::SetDouble(std::string_view key, double value) {
    PreferenceStore::Default().SetString(key, DoubleToString(value));
}

double PreferencesExt::GetDouble(std::string_view key, double defaultValue) {
    return StringToDouble(PreferenceStore::Default().GetString(key, DoubleToString(defaultValue)));
}

std::string PreferencesExt::DoubleToString(double value) {
    // The shortest text that reads back identically.
    return fmt::format("{}", value);
}

double PreferencesExt::StringToDouble(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    return DecimalText::Parse(text, value) ? value : 0;
}

}  // namespace ulvo
