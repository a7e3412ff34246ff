// ArtifactClass: the class (rank) of an artifact; with the id it identifies the artifact.
#pragma once

#include <cstdint>

#include "platform/core/enum_names.h"

namespace ulvo {

// The class (rank) of an artifact; with the id it identifies the artifact. Values are the stored numbers.
enum class ArtifactClass : int32_t { CLASS_S = 0, CLASS_A = 1, CLASS_B = 2, CLASS_C = 3 };

// The member names in value order, as written in content files.
inline constexpr EnumNames<ArtifactClass, 4> ARTIFACT_CLASS_NAMES({"CLASS_S", "CLASS_A", "CLASS_B", "CLASS_C"});
constexpr const auto& EnumNamesOf(ArtifactClass) { return ARTIFACT_CLASS_NAMES; }

}  // namespace ulvo
