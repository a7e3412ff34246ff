// Reads and writes a JSON array wrapped in an object with the single key "Stage".
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/l_logger.h"

namespace ulvo {

// T is any type nlohmann::json converts to and from (numbers, texts, types with to_json/from_json).
template <typename T>
class JsonParser {
public:
    // The JSON form of an array: {"Stage": [ ... ]}.
    struct Wrapper {
        std::vector<T> Stage;

        friend void to_json(nlohmann::json& j, const Wrapper& w) {
            j = nlohmann::json::object();
            j["Stage"] = w.Stage;
        }
        // An absent or null Stage reads as an empty array, like a record field left at its default.
        friend void from_json(const nlohmann::json& j, Wrapper& w) {
            if (!j.is_object()) throw std::invalid_argument("the text is not a JSON object");
            const auto stage = j.find("Stage");
            w.Stage = (stage == j.end() || stage->is_null()) ? std::vector<T>{} : stage->template get<std::vector<T>>();
        }
    };

    // The Stage array of json. A text that is not a JSON object, or whose Stage does not hold
    // elements of T, gives an empty array and a warning.
    static std::vector<T> FromJson(std::string_view json) {
        try {
            return nlohmann::json::parse(json).template get<Wrapper>().Stage;
        } catch (const std::exception& e) {
            LLogger::W(std::string("JsonParser: cannot read the array: ") + e.what());
            return {};
        }
    }

    // arr wrapped in a Wrapper, as compact JSON.
    static std::string ToJson(const std::vector<T>& arr) { return ToJson(arr, false); }

    // arr wrapped in a Wrapper, indented by four spaces when prettyPrinted.
    static std::string ToJson(const std::vector<T>& arr, bool prettyPrinted) {
        const nlohmann::json doc = Wrapper{arr};
        // Invalid UTF-8 in a text is replaced rather than thrown on.
        return doc.dump(prettyPrinted ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

}  // namespace ulvo
