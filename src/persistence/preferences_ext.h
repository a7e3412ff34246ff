// Typed accessors (booleans, doubles) over the preference store's integers and texts.
#pragma once

#include <string>
#include <string_view>

namespace ulvo {

class PreferenceStore;

// Every operation works on PreferenceStore::Default(); keys are free text.
class PreferencesExt {
public:
    // Stores 1 for true, 0 for false.
    static void SetBool(std::string_view name, bool value);
    // The stored integer (0 when missing) equals 1.
    static bool GetBool(std::string_view name);
    // The stored integer equals 1 when the key exists; otherwise defaultValue.
    static bool GetBool(std::string_view name, bool defaultValue);
    // Stores DoubleToString(value) as text.
    static void SetDouble(std::string_view key, double value);
    // StringToDouble of the stored text; a missing key reads as DoubleToString(defaultValue).
    static double GetDouble(std::string_view key, double defaultValue);
    static double GetDouble(std::string_view key) { return GetDouble(key, 0); }

    // The shortest decimal text that parses back to exactly value ("0.1", "1e+300", "-0", "inf").
    static std::string DoubleToString(double value);
    // 0 for an empty text or one that is not a number; otherwise the text parsed as a double.
    static double StringToDouble(std::string_view text);
};

}  // namespace ulvo
