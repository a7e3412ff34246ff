// The policy for a broken precondition that must not bring the game down: debug builds stop at the
// assertion so the fault is seen at once; release builds log it and the caller fails soft (an
// empty handle, a no-op):
//
//   if (!ULVO_ASSERT(scene, "no active scene to create an object in")) return nullptr;
#pragma once

#include <cassert>

namespace ulvo {

// Logs the failed condition as an error; false, for use in the macro's expression.
bool ReportFailedAssertion(const char* message, const char* file, int line);

}  // namespace ulvo

#define ULVO_ASSERT(condition, message) \
    (static_cast<bool>(condition) || (assert(!(message)), ::ulvo::ReportFailedAssertion((message), __FILE__, __LINE__)))
