// Pool: one entry of the object-pool configuration.
#pragma once

#include <cstdint>
#include <string>

namespace ulvo {

struct Pool {
    std::string tag;        // the name under which objects are requested
    std::string template_;  // asset path of the object template to copy ("template" is a keyword)
    int32_t size = 0;       // copies made in advance
};

}  // namespace ulvo
